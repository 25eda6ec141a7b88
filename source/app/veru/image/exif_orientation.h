#pragma once


namespace image
{


   // The orientation (1 to 8) that the EXIF block of JPEG bytes records, or -1 when there is
   // none; every offset is checked against the bytes, which may come from anywhere.
   int jpeg_exif_orientation(const unsigned char * pdata, long long iSize);


} // namespace image
