#pragma once


#include "apex_windows/node/node.h"


namespace node_windows
{


   // The operating-system node the system makes on Windows: the apex layer's Windows node
   // with the answers of this component.
   class node :
      virtual public ::apex_windows::node
   {
   public:


      node();
      ~node() override;


      void shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder) override;

      // Empty when the system cannot say who the user is.
      ::string get_user_name() override;
      double get_time_zone_offset() override;

      // Processes and processors of this system.
      ::int64_array process_identifiers() override;
      // Empty when the process cannot be opened (it ended, or it is not ours to ask).
      ::file::path process_identifier_module_path(long long iProcessIdentifier) override;
      ::file::path_array process_identifier_modules_paths(long long iProcessIdentifier) override;
      long long current_process_identifier() override;
      int processor_count() override;
      // The processors set in the process's affinity mask.
      int processor_affinity_count() override;
      // On the process's affinity mask: its highest processor (-1 when empty) and the mask of
      // its n-th processor (0 when there are not that many); 0 when the mask cannot be read.
      virtual int highest_processor_index();
      virtual unsigned long long processor_affinity_bit(int iIndex);
      // The priority class for a framework priority (50 normal); false when refused.
      virtual bool set_process_priority(int iPriority);
      ::string line_end_text() override;
      // By the shortcut file extension ".lnk".
      bool is_shortcut(const ::file::path & path) override;
      // A web or mail link opens in the default program; anything else is refused with an
      // exception (open_internet_link).
      void open_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override;


   };


   // The time-zone rule on the fields of the system's answer: the standard or daylight bias joins
   // the bias when the answer is 1 or 2; minus the minutes over 60.
   double time_zone_offset_hours(long lBias, long lStandardBias, long lDaylightBias, unsigned long uResult);


} // namespace node_windows
