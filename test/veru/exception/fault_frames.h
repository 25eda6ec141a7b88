#pragma once


// Frames that fault, compiled with -fnon-call-exceptions so that a translated fault can
// unwind through them.
namespace fault_frames
{


   int divide(int iNumerator, int iDenominator);
   int read_through(const int * p);
   // Holds a counted object while it divides: the unwinding must run its destructor.
   int divide_holding(int iNumerator, int iDenominator, int * piDestroyed);


} // namespace fault_frames
