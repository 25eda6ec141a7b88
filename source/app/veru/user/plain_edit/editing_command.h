#pragma once


namespace user
{


   // The edit command of the A, C, V and X keys (select all, copy, paste, cut); 0 for any
   // other key. Whether the modifiers ask for it is the caller's test.
   long long editing_command_of_key(long long iKey);


} // namespace user
