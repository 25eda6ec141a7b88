#include "static_components.h"

void veru_factory(::factory::factory *);
void veru_windows_common_factory(::factory::factory *);
void crypto_openssl_factory(::factory::factory *);
void database_sqlite3_factory(::factory::factory *);
void folder_zip_factory(::factory::factory *);
void regular_expression_pcre2_factory(::factory::factory *);
void draw2d_gdiplus_factory(::factory::factory *);
void windowing_win32_factory(::factory::factory *);
void led_design_factory(::factory::factory *);

// Naming each factory function here is what keeps the linker from dropping a
// component that nothing else references by name.
const static_component g_staticcomponenta[] =
{
   { "veru", &veru_factory },
   { "veru_windows_common", &veru_windows_common_factory },
   { "crypto_openssl", &crypto_openssl_factory },
   { "folder_zip", &folder_zip_factory },
   { "regular_expression_pcre2", &regular_expression_pcre2_factory },
   { "draw2d_gdiplus", &draw2d_gdiplus_factory },
   { "database_sqlite3", &database_sqlite3_factory },
   { "windowing_win32", &windowing_win32_factory },
   { "led_design", &led_design_factory },
   { nullptr, nullptr },
};
