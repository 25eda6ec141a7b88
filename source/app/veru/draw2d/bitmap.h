#pragma once


#include "veru/draw2d/object.h"
#include "veru/geometry/size_type.h"


namespace image { class pixmap; }


namespace draw2d
{


   // A platform bitmap; its pixels live in the back-end.
   class bitmap :
      virtual public ::draw2d::object
   {
   public:


      ::size_type < int > m_size;
      int m_iScan = 0;


      bitmap();
      ~bitmap() override;


      virtual bool create_bitmap(const ::size_type < int > & size);
      // A 32-bit premultiplied buffer with rows of width x 4 bytes; unchanged for the same size.
      virtual bool create_with_memory(const ::size_type < int > & size, void ** ppdata, int * piScan);
      // A platform bitmap over the pixmap's pixels, not a copy.
      virtual bool create_from_pixmap(const ::image::pixmap & pixmap);
      virtual int get_stride(int iWidth) const;
      virtual void attach(void * posdata);
      virtual void * detach();
      virtual ::size_type < int > get_size() const;


   };


} // namespace draw2d
