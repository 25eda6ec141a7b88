#include "veru/text/print_formatting.h"


namespace
{


   ::print_formatting g_printformattingSystem;

   thread_local ::print_formatting * t_pprintformatting = nullptr;


} // namespace


::print_formatting * current_print_formatting()
{

   return t_pprintformatting ? t_pprintformatting : system_print_formatting();

}


::print_formatting * system_print_formatting()
{

   return &g_printformattingSystem;

}


void set_thread_print_formatting(::print_formatting * pprintformatting)
{

   t_pprintformatting = pprintformatting;

}
