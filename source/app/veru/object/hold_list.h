#pragma once


#include "veru/collection/array.h"
#include "veru/function/function.h"
#include "veru/string/string.h"


// What an object connected elsewhere and must take back when it goes: named procedures, each
// numbered by one counter that every hold of the process shares.
class hold_list
{
public:


   struct hold
   {

      ::string m_strName;
      long long m_iNumber = 0;
      ::function < void() > m_procedure;

   };


   ::array_non_particle < hold > m_holda;


   hold_list() = default;
   hold_list(const hold_list &) = delete;
   hold_list & operator = (const hold_list &) = delete;


   // The hold's number.
   long long add_hold(const ::scoped_string & scopedstrName, const ::function < void() > & procedure);

   // Each hold runs once, in the order held.
   void release_holds();

   static long long next_hold_number();


};
