#include "veru/micro/main_window.h"


namespace micro
{


   main_window::main_window() = default;


   main_window::~main_window() = default;


   ::micro::main_window * main_window::get_main_window()
   {

      return this;

   }


} // namespace micro
