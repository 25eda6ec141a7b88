#pragma once

// Every exception the heap raises is made here.
namespace heap
{

   [[noreturn]] void throw_interface_only();
   [[noreturn]] void throw_negative_size();
   [[noreturn]] void throw_bad_argument();
   [[noreturn]] void throw_unexpected();
   [[noreturn]] void throw_no_memory();

} // namespace heap
