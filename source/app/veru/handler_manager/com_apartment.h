#pragma once


// COM for the calling thread; implemented per platform.
namespace operating_system
{


   // Single-threaded apartment, at most once per thread; the first answer is kept. True when COM is usable.
   bool initialize_single_threaded_apartment();


} // namespace operating_system
