#pragma once


#include "veru/platform/node.h"


namespace node_windows
{


   // The operating-system node on Windows.
   class node :
      public ::platform::node
   {
   public:


      node();
      ~node() override;


      // Only a web link reaches the shell, opened with "open"; the profile and the target
      // are not used: the link opens in the user's default browser.
      void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget) override;
      void shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder) override;

      // Empty when the system cannot say who the user is.
      ::string get_user_name() override;
      double get_time_zone_offset() override;
      // A fixed table, not the system's current colours; every alpha is 0x7F.
      unsigned int get_system_color(int iIndex) override;


   };


   // The time-zone rule on the fields of the system's answer: the standard or daylight bias joins
   // the bias when the answer is 1 or 2; minus the minutes over 60.
   double time_zone_offset_hours(long lBias, long lStandardBias, long lDaylightBias, unsigned long uResult);


} // namespace node_windows
