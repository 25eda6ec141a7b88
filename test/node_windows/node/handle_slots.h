#pragma once

#include <windows.h>

#include <vector>


// New handles take the lowest free slots of the process's table: a call that leaves a
// handle open takes one of the slots that the next new handles would take.
inline std::vector < HANDLE > next_free_handle_slots()
{

   std::vector < HANDLE > handlea;

   for (int i = 0; i < 16; i++)
   {

      handlea.push_back(::CreateEventW(nullptr, TRUE, FALSE, nullptr));

   }

   for (auto handle : handlea)
   {

      ::CloseHandle(handle);

   }

   return handlea;

}


template < typename FUNCTION >
bool leaves_a_handle_open(FUNCTION function)
{

   auto handleaBefore = next_free_handle_slots();

   function();

   return next_free_handle_slots() != handleaBefore;

}
