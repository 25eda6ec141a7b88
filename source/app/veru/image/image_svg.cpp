#include "veru/exception/exception.h"
#include "veru/image/image.h"
#include "veru/image/svg/svg_picture.h"
#include "veru/image/imaging.h"
#include "veru/platform/system.h"

#include <string>


namespace
{


   // The parser needs a NUL and the caller's bytes may have none or be shared: it reads a copy.
   std::unique_ptr < ::image::svg_picture > parse_copy(const char * pszText, long long iLength, double dDpi)
   {
      if (!pszText || iLength < 0)
      {
         throw ::exception(::error_bad_argument);
      }
      std::string strText(pszText, (size_t) iLength);
      auto ppicture = ::image::parse_svg(strText.c_str(), (float) dDpi);
      if (!ppicture)
      {
         throw ::exception(::error_failed, "SVG text does not parse");
      }
      return ppicture;
   }


   // Pictures from files are untrusted: a drawing may not demand more than 256 MB of pixels.
   constexpr long long c_iMaxPixels = 64ll * 1024 * 1024;


   void rasterize_into(::image::image * pimage, const ::image::svg_picture & picture, bool bClear)
   {
      pimage->map();
      if (!pimage->m_pimage32)
      {
         return;
      }
      if (bClear)
      {
         pimage->clear(0);
      }
      // The system's imaging department rasterises; an image without a system draws alike.
      auto psystem = ::platform::current_system();
      if (psystem)
      {
         psystem->imaging()->rasterize_svg(pimage, picture, 0);
      }
      else
      {
         ::image::imaging imaging;
         imaging.rasterize_svg(pimage, picture, 0);
      }
      pimage->unmap();
   }


} // namespace


namespace image
{


   bool image::load_svg(const char * pszText, long long iLength, double dDpi)
   {
      auto ppicture = parse_copy(pszText, iLength, dDpi > 0.0 ? dDpi : 96.0);
      ::size_type < int > size{ (int) ppicture->m_fWidth, (int) ppicture->m_fHeight };
      if (size.cx <= 0 || size.cy <= 0 || (long long) size.cx * size.cy > c_iMaxPixels || !create(size))
      {
         return false;
      }
      // A fresh surface may hold anything: the drawing goes over transparent pixels.
      rasterize_into(this, *ppicture, true);
      return true;
   }


   void image::render_svg(const char * pszText, long long iLength)
   {
      auto ppicture = parse_copy(pszText, iLength, 300.0);
      if (m_size.cx <= 0 || m_size.cy <= 0)
      {
         return;
      }
      rasterize_into(this, *ppicture, false);
   }


} // namespace image
