#include "led_design/wiring/port_palette.h"


namespace
{


   constexpr ::color::color PORT_PALETTE[] =
   {
      { 128, 128, 128 }, { 0, 0, 117 }, { 0, 128, 128 }, { 128, 128, 0 }, { 128, 0, 0 },
      { 230, 25, 75 }, { 60, 180, 75 }, { 255, 225, 25 }, { 67, 99, 216 }, { 245, 130, 49 },
      { 145, 30, 180 }, { 70, 240, 240 }, { 240, 50, 230 }, { 188, 246, 12 }, { 250, 190, 190 },
      { 230, 190, 255 }, { 154, 99, 36 }, { 255, 250, 200 }, { 170, 255, 195 }, { 255, 216, 177 },
   };


   constexpr long long PORT_PALETTE_SIZE = (long long) (sizeof(PORT_PALETTE) / sizeof(PORT_PALETTE[0]));


} // namespace


::color::color port_palette_color(long long iPort)
{

   long long i = iPort % PORT_PALETTE_SIZE;

   return PORT_PALETTE[i < 0 ? i + PORT_PALETTE_SIZE : i];

}
