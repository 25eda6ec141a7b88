#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/object.h"


namespace draw2d { class graphics; }


namespace image
{


   class image;
   class image_drawing;


   // Cell-sized pictures side by side in one strip image: entry i covers x from
   // i × cell width to (i + 1) × cell width.
   class image_list :
      virtual public ::object
   {
   public:


      // Where an entry lies inside the strip.
      class info
      {
      public:

         ::rectangle_type < int > m_rectangle;
         ::pointer < ::image::image > m_pimage;

      };


      ::size_type < int > m_size;
      int m_iCount = 0;
      // Cells added beyond the need whenever the strip grows.
      int m_iGrow = 16;
      ::pointer < ::image::image > m_pimage;


      image_list();
      ~image_list() override;


      // The initial count only takes part in the argument check.
      virtual bool create(int cx, int cy, int iUnused, int iInitialCount, int iGrow);
      virtual bool create_simple(int cx, int cy);
      virtual void forward_to_strip(long long iValue);
      // A negative index appends; the strip grows when the index is beyond its capacity.
      virtual int reserve_image(int iIndex);
      // The drawing is scaled into the entry's cell; -1 when the strip is not usable.
      virtual int add_image(int iIndex, const ::image::image_drawing & imagedrawing);
      virtual ::pointer < ::image::image > get_image(int iIndex);
      virtual void copy_and_fill(::image::image_list * pimagelist, unsigned int uColor, unsigned char uchAlpha);
      // The size is updated to the part actually drawn.
      virtual void draw_part(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, ::size_type < double > & size, const ::point_type < double > & pointOffset);
      virtual void draw_with_opacity(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, unsigned char uchOpacity);
      virtual void draw(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point);
      virtual void _draw_part(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, ::size_type < double > & size, const ::point_type < double > & pointOffset);
      virtual int get_image_count();
      virtual void copy(::image::image_list * pimagelist);
      virtual void get_image_info(int iIndex, info & info);
      virtual void remove_all();
      virtual void grow_strip(int iAddedCells);
      virtual int get_capacity();


   protected:


      bool is_strip_usable();
      ::rectangle_type < double > cell_rectangle(int iIndex) const;
      void draw_cell_part(::draw2d::graphics * pgraphics, int iIndex, const ::point_type < double > & point, const ::size_type < double > & size, unsigned char uchOpacity);


   };


} // namespace image
