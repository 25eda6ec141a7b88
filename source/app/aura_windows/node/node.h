#pragma once


#include "apex_windows/node/node.h"
#include "aura_windows/node/common_node.h"


namespace aura_windows
{


   // The aura layer's Windows node: the user's dark-mode settings, the input service, icons
   // from module resources and from images. The final Windows nodes derive from it.
   class node :
      virtual public ::apex_windows::node,
      virtual public ::aura_windows_common::node
   {
   public:


      node();
      ~node() override;


      void initialize(::particle * pparticleOwner) override;
      int run_system_main() override;

      // A REG_DWORD 0 under the user's theme personalisation key asks for dark colours;
      // anything else, a missing key or value included, does not.
      virtual bool is_app_dark_mode();
      virtual bool is_system_dark_mode();
      // The "input" component's "win32" implementation, made by the node.
      ::pointer < ::input::input > create_input(::factory::factory * pfactory = nullptr) override;
      // A 32-bit ARGB icon of the image's pixels; null when GDI+ makes none.
      void * create_icon_from_image(::image::image * pimage) override;
      // An icon of a group of the module's icon resources, the module loaded as data only: the
      // requested size, else 32, 24, 16 (iWidth, iHeight give the size found, -1 for none).
      // A selector from -0x40000000 to -1 names the group by its number, any other counts
      // groups in the module's order.
      virtual void * load_resource_icon(const ::scoped_string & scopedstrModule, int & iWidth, int & iHeight, int iSelector);


   };


   // Whether the named value under the user's theme personalisation key is a REG_DWORD 0.
   bool personalize_value_is_zero(const wchar_t * pwszValue);


} // namespace aura_windows
