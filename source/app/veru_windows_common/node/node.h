#pragma once


#include "veru/platform/node.h"


class mutex;
class security_attributes;


namespace veru_windows_common
{


   // The common Windows node.
   class node :
      public ::platform::node
   {
   public:


      node();
      ~node() override;


      // "nano_idn": registers the Windows domain-name codec in the factory; true only then.
      bool component_check(const ::scoped_string & scopedstrComponent) override;
      virtual bool register_component(::factory::factory * pfactory, const ::scoped_string & scopedstrComponent);

      // A Win32 mutex made with the attributes (none: default security).
      virtual ::pointer < ::mutex > create_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);
      // Attributes that give only the current user and the system the access; without a
      // record when the descriptor cannot be set up.
      virtual ::pointer < ::security_attributes > create_security_attributes(unsigned int uAccess);


   };


} // namespace veru_windows_common
