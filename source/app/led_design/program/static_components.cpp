#include "static_components.h"

void crypto_openssl_factory(::factory::factory *);
void networking_bsd_factory(::factory::factory *);
void folder_zip_factory(::factory::factory *);
void regular_expression_pcre2_factory(::factory::factory *);
void draw2d_gdiplus_factory(::factory::factory *);
void imaging_wic_factory(::factory::factory *);
void node_windows_factory(::factory::factory *);
void database_sqlite3_factory(::factory::factory *);
void veru_windowing_win32_factory(::factory::factory *);
void nano_graphics_gdi_factory(::factory::factory *);
void innate_ui_win32_factory(::factory::factory *);
void operating_ambient_windows_factory(::factory::factory *);
void windowing_win32_factory(::factory::factory *);
void write_text_win32_factory(::factory::factory *);
void apex_windows_interprocess_factory(::factory::factory *);

// Naming each factory function here is also what keeps the linker from dropping a
// component that nothing else references by name.
::factory_registration g_staticcomponenta[] =
{
   { "crypto_openssl", &crypto_openssl_factory, nullptr },
   { "networking_bsd", &networking_bsd_factory, nullptr },
   { "folder_zip", &folder_zip_factory, nullptr },
   { "regular_expression_pcre2", &regular_expression_pcre2_factory, nullptr },
   { "draw2d_gdiplus", &draw2d_gdiplus_factory, nullptr },
   { "imaging_wic", &imaging_wic_factory, nullptr },
   { "node_windows", &node_windows_factory, nullptr },
   { "database_sqlite3", &database_sqlite3_factory, nullptr },
   { "veru_windowing_win32", &veru_windowing_win32_factory, nullptr },
   { "nano_graphics_gdi", &nano_graphics_gdi_factory, nullptr },
   // The name the nano department asks for its graphics by (component "nano", "graphics").
   { "nano_graphics", &nano_graphics_gdi_factory, nullptr },
   { "innate_ui_win32", &innate_ui_win32_factory, nullptr },
   { "operating_ambient_windows", &operating_ambient_windows_factory, nullptr },
   { "windowing_win32", &windowing_win32_factory, nullptr },
   { "write_text_win32", &write_text_win32_factory, nullptr },
   // The interprocess channel's message windows (component "interprocess", "windows").
   { "interprocess_windows", &apex_windows_interprocess_factory, nullptr },
   { nullptr, nullptr, nullptr },
};

namespace
{

   // Static initialisation, in table order: each node becomes the list head in turn.
   const bool g_bStaticComponentsLinked = []
   {
      for (auto p = g_staticcomponenta; p->m_pszName; p++)
      {
         ::link_factory_registration(p);
      }
      return true;
   }();

} // namespace
