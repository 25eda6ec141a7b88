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


      // Asked by the system for a component: the nano component registration below.
      bool component_check(const ::scoped_string & scopedstrComponent) override;
      // Exactly "nano_idn": the Windows domain-name codec joins the factory (the platform's
      // when none is given), replacing an earlier one; true only then.
      virtual bool register_nano_component_factory(const ::scoped_string & scopedstrComponent, ::factory::factory * pfactory = nullptr);

      // A Win32 mutex with the name (null: unnamed) and the attributes (none: default security).
      virtual ::pointer < ::mutex > create_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const char * pszName, ::security_attributes * psecurityattributes);
      // The same in the session's ("Local\") and the machine's ("Global\") name space.
      virtual ::pointer < ::mutex > create_local_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);
      virtual ::pointer < ::mutex > create_global_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);
      // Attributes that give only the current user and the system the access; without a
      // record when the descriptor cannot be set up.
      virtual ::pointer < ::security_attributes > create_security_attributes(unsigned int uAccess);


   };


} // namespace veru_windows_common
