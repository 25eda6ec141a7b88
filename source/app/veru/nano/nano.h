#pragma once


#include "veru/department/department.h"
#include "veru/nano/nano_service.h"


namespace nano
{


   // Holds the nano services, each made on first request from the component that implements it.
   class nano :
      public ::veru::department
   {
   public:


      ::pointer < ::nano::archive::archive > m_parchive;
      ::pointer < ::nano::graphics::graphics > m_pgraphics;
      ::pointer < ::nano::http::http > m_phttp;
      ::pointer < ::nano::idn::idn > m_pidn;
      ::pointer < ::nano::speech::speech > m_pspeech;


      nano();
      ~nano() override;


      ::nano::archive::archive * archive(::particle * pparticleCreator);
      ::nano::graphics::graphics * graphics(::particle * pparticleCreator);
      ::nano::http::http * http(::particle * pparticleCreator);
      ::nano::idn::idn * idn(::particle * pparticleCreator);
      ::nano::speech::speech * speech(::particle * pparticleCreator);


   protected:


      // The service in ptarget, made when empty: when the process factory has no item for TYPE,
      // the component ("nano_" + implementation) is merged into it first. The object's lock is
      // held across the test, the creation and the assignment, so two threads never both
      // assign the member.
      template < typename TYPE >
      TYPE * get_nano_component(::particle * pparticleCreator, ::pointer < TYPE > & ptarget, const char * pszImplementation);

      bool has_process_factory_item(const ::atom & atom);
      void merge_nano_component(::particle * pparticleCreator, const char * pszImplementation);


   };


} // namespace nano
