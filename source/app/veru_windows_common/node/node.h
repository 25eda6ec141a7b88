#pragma once


#include "veru/exception/error_code.h"
#include "veru/platform/node.h"


class mutex;
class security_attributes;
template < typename SIGNATURE > class function;


namespace veru_windows_common
{


   // The first Windows layer of the node: its answers need nothing of the layers above.
   // The platform node is a virtual base, shared with the apex layer's Windows node.
   class node :
      virtual public ::platform::node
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
      ::pointer < ::mutex > create_local_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes) override;
      virtual ::pointer < ::mutex > create_global_named_mutex(::particle * pparticleOwner, bool bInitiallyOwned, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes);
      // Attributes that give only the current user and the system the access; without a
      // record when the descriptor cannot be set up.
      virtual ::pointer < ::security_attributes > create_security_attributes(unsigned int uAccess);

      // The edit command of Control with A, C, V or X; 0 otherwise. The query answers whether
      // a key is down; it is asked only for those four keys.
      virtual long long shortcut_command(long long iKey, const ::function < bool(long long) > & functionKeyDown);
      // The shortcut command.
      long long key_command(long long iKey, const ::function < bool(long long) > & functionKeyDown) override;
      // COM for the calling thread, once per thread; every call answers (and, when it failed,
      // reports to the debugger) the first call's result.
      virtual ::error_code defer_co_initialize_ex(bool bMultithreaded, bool bDisableOle1Dde);
      // The NetBIOS name; empty when it cannot be read.
      virtual ::string computer_name();

      ::string font_name(int iFontKind) override;
      // The system's implementation for the component "audio", "mmsystem" by default.
      ::string get_audio_implementation_name() override;
      // The name with ".dll".
      ::string library_file_name(const ::scoped_string & scopedstrName) override;
      ::string library_suffix() override;
      ::string native_path(const ::scoped_string & scopedstrPath) override;


   };


} // namespace veru_windows_common
