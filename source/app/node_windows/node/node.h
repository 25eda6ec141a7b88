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


   };


} // namespace node_windows
