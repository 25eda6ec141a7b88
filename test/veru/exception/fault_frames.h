#pragma once


// Frames that fault, out of line so that a translated fault unwinds through a frame of
// its own; they are compiled like every other file of the lane.
namespace fault_frames
{


   int divide(int iNumerator, int iDenominator);
   int read_through(const int * p);
   // Holds a counted object while it divides: the unwinding must run its destructor.
   int divide_holding(int iNumerator, int iDenominator, int * piDestroyed);


} // namespace fault_frames
