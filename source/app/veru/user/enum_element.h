#pragma once


// The parts of an interface element that an item can name.
enum enum_element : long long
{

   e_element_none = 0,
   e_element_item = 0x4000001c,

};
