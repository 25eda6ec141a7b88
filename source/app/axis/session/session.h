#pragma once


#include "aura/session/session.h"


namespace file { class path; }


namespace axis
{


   class profile_record;
   class request_record;
   class service;


   // The top of the session chain: its start and end traces, the installation query extended
   // with the axis service, the path query through it, and the service let go at the end.
   class session :
      virtual public ::aura::session
   {
   public:


      // Stored from outside; the session only reads and releases it.
      ::pointer < ::axis::service > m_pservice;


      // The id the applications are signalled when the profile folder changes.
      static constexpr long long e_signal_profile_folder = 0x10006;


      session();
      ~session() override;


      // The aura step, then the apex layer's start-up state reset.
      void initialize(::particle * pparticle) override;
      void process_init() override;
      // The aura step, then the service let go.
      void term3() override;

      // "install" or "uninstall" among the session's own properties (any kind but new, null
      // or no rank) answers true; otherwise the service's answer, false without one.
      virtual bool check_application(const ::string & strAppId, bool bFlag);

      virtual ::axis::service * get_axis_service();
      // The record's folder becomes "profile/<name>" under the context's base folder and is
      // handed to the context; the session's applications hear the change.
      virtual void set_profile_folder(::axis::profile_record * pprofilerecord);
      // The service's answer for the path; 0 without a service.
      virtual long long query_path(const ::file::path & path, bool bA, bool bB);
      // A request not granted is refused (-2147476637); a granted one is left failed.
      virtual void complete_request(::axis::request_record * prequestrecord);


   };


} // namespace axis
