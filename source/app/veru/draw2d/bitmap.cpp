#include "veru/draw2d/bitmap.h"
#include "veru/exception/interface_only.h"


namespace draw2d
{


   bitmap::bitmap() = default;


   bitmap::~bitmap() = default;


   bool bitmap::create_bitmap(const ::size_type < int > & size)
   {

      throw ::interface_only();

   }


   bool bitmap::create_with_memory(const ::size_type < int > & size, void ** ppdata, int * piScan)
   {

      throw ::interface_only();

   }


   bool bitmap::create_from_pixmap(const ::image::pixmap & pixmap)
   {

      return false;

   }


   int bitmap::get_stride(int iWidth) const
   {

      return iWidth * 4;

   }


   void bitmap::attach(void * posdata)
   {

      throw ::interface_only();

   }


   void * bitmap::detach()
   {

      throw ::interface_only();

   }


   ::size_type < int > bitmap::get_size() const
   {

      throw ::interface_only();

   }


} // namespace draw2d
