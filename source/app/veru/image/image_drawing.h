#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/pointer.h"

#include <memory>


namespace image
{


   class image;
   class image_frame_array;
   class image_source_interface;


   // How a picture is fitted into its destination rectangle.
   enum enum_placement : int
   {
      e_placement_stretch = 0,
      e_placement_natural = 1,
      e_placement_fit = 2,
   };


   // Which part of the source a drawing reads.
   enum enum_source : int
   {
      // The whole picture, at the size the source offers for the destination.
      e_source_whole = 0,
      // A part given in fractions (0 to 1) of the whole.
      e_source_fraction = 1,
      // A part given in pixels of the picture at its natural size.
      e_source_pixels = 2,
   };


   // The colour treatment of a drawing: an opacity, or an exclusively owned 5 x 5 matrix.
   class color_filter
   {
   public:


      static constexpr int s_iMatrixCount = 25;


      std::unique_ptr < double[] > m_pmatrix;
      unsigned char m_uOpacity = 255;


      color_filter() = default;
      color_filter(const color_filter & colorfilter);
      color_filter & operator = (const color_filter & colorfilter);


      void set_matrix(const double * pmatrix);


   };


   class image_drawing_options
   {
   public:


      ::image::color_filter m_colorfilter;
      // Passed unchanged to the source's size query.
      int m_iSelection = 0;
      ::image::enum_placement m_eplacement = e_placement_stretch;
      // -1 left or top, 0 centre, +1 right or bottom.
      ::point_type < double > m_pointAlign;
      ::rectangle_type < double > m_rectangleTarget;
      // Whole pixels for drawings with a colour matrix.
      bool m_bInteger = false;


      // The matrix to draw with: the identity scaled in alpha below full opacity, the
      // request's own at full opacity, none otherwise.
      bool get_colour_matrix(double (& matrix)[color_filter::s_iMatrixCount]) const;


   };


   // What an image source gives a drawing: kind, part and the source.
   class image_source_description
   {
   public:


      ::image::enum_source m_esource = e_source_whole;
      ::rectangle_type < double > m_rectangleSource;
      ::pointer < ::image::image_source_interface > m_pimagesource;


   };


   // One request to draw a picture.
   class image_drawing :
      public ::image::image_drawing_options
   {
   public:


      ::image::enum_source m_esource = e_source_whole;
      ::rectangle_type < double > m_rectangleSource;
      ::pointer < ::image::image_source_interface > m_pimagesource;
      // Marks a drawing of every frame of an animated picture.
      bool m_bFrames = false;


      image_drawing();
      image_drawing(const image_drawing & imagedrawing);
      image_drawing(const ::image::image_drawing_options & options, const ::image::image_source_description & description);
      ~image_drawing();

      image_drawing & operator = (const image_drawing & imagedrawing);


      // In pixels of the picture that get_image answers.
      ::rectangle_type < double > get_source_rectangle() const;
      ::rectangle_type < double > get_destination_rectangle() const;
      ::pointer < ::image::image > get_image() const;
      // False when the target, the fractional part or the picture has no width or no height:
      // such a drawing draws nothing.
      bool has_area() const;


   protected:


      ::size_type < double > requested_size() const;


   };


   // The frames of an animated picture, when its extension holds any; no reference is kept.
   ::image::image_frame_array * get_frame_array(::image::image * pimage);


} // namespace image
