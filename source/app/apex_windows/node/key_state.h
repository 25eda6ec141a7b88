#pragma once


template < typename SIGNATURE > class function;


namespace apex_windows
{


   // Whether the framework key is down, the function telling whether a virtual key is: a
   // key of either side (shift, control, alt, Windows) asks the common key and then each
   // side in turn. False, bPressed untouched, for the codes that cannot be answered; any
   // other unknown code asks virtual key 0.
   bool key_state(bool & bPressed, long long iKey, const ::function < bool(int) > & functionVirtualKeyDown);


} // namespace apex_windows
