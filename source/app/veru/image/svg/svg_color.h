#pragma once


namespace image
{


   // A paint text: "none", a colour (#rgb, #rrggbb, rgb(), a colour keyword) or "currentColor".
   // Answers false for "none" and for what it cannot read (painted as none); a colour is
   // written as opaque 0xAARRGGBB.
   bool parse_svg_color(const char * psz, unsigned int uCurrentColor, unsigned int & uColor);


} // namespace image
