#pragma once


// Bounds the recursion of the text readers and writers over nested objects,
// arrays and dotted names: settings files, network arguments and command lines
// come from outside, and a crafted depth would overflow the stack. One count per
// thread covers every entry point (value, object and array readers call each other).
class nesting_guard
{
public:


   static constexpr int nesting_limit = 256;


   // Throws parsing_exception "nesting too deep" past the limit.
   nesting_guard();
   ~nesting_guard();


   nesting_guard(const nesting_guard &) = delete;
   nesting_guard & operator = (const nesting_guard &) = delete;


};
