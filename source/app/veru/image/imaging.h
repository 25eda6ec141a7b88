#pragma once


#include "veru/department/department.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"


class block;
namespace draw2d { class graphics; }
namespace color { class color; }
namespace image { struct svg_picture; }


namespace image
{


   class image;
   class image_array;


   // The imaging department: pixel operations over images and raw buffers. Every
   // operation that checks its arguments throws a plain exception before any pixel is
   // written; operations work only on their arguments and take no lock.
   class imaging :
      virtual public ::veru::department
   {
   public:


      ::pointer < ::image::image_array > m_pimagearray;


      imaging();
      ~imaging() override;


      void initialize(::particle * pparticleOwner) override;


      // 24-bit mosaic of whole n x n blocks; a strip narrower than a block stays as it was.
      virtual void pixelate(unsigned char * pDestination, int iDestinationScan, int cx, int cy, const unsigned char * pSource, int iSourceScan, int iBlock);
      // The mosaic of two sources mixed, f from 0 (second source) to 255 (first).
      virtual void pixelate_blend(unsigned char * pDestination, int iDestinationScan, int cx, int cy, const unsigned char * pSource1, int iSource1Scan, const unsigned char * pSource2, int iSource2Scan, int iBlock, int iOpacity);
      // Pixels within the radius of an edge are not written.
      virtual void box_blur(::image::image * pimageDestination, ::image::image * pimageSource, int iRadius);
      virtual void box_blur_5x5(::image::image * pimageDestination, ::image::image * pimageSource);
      // Gray from the byte at channel offset c, over a window of rows x columns.
      virtual void channel_gray_blur(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRows, int iColumns);
      // Border windows are clipped to the picture; alpha keeps the destination's.
      virtual void channel_gray_blur_clipped(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius);
      // Mean of the channel byte over the radius's window around (x, y) clipped to the picture,
      // divided by the number of pixels in it; the picture is mapped.
      static unsigned char clipped_channel_mean(::image::image * pimageSource, int iChannel, int x, int y, int iRadius);
      virtual void channel_gray_blur_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iChannel, const ::size_type < int > & sizeKernel);
      virtual void channel_gray_blur_clipped_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iChannel, int iRadius);
      // One channel blurred into all four bytes.
      virtual void channel_mask_blur(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius);
      virtual void channel_mask_blur_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iChannel, int iRadius);
      // The source region's silhouette (byte 0 not zero) grown by the radius in the colour,
      // drawn at the destination (the drawing department's dilate_channel_32). The embossed
      // text spreads its halo with it.
      void halo_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, int iRadius, const ::color::color & color);
      // The picture at scale 1 into the image's pixels; byte order 0 blue-green-red-alpha,
      // else red-green-blue-alpha.
      virtual bool rasterize_svg(::image::image * pimage, const ::image::svg_picture & picture, int iByteOrder);
      virtual void check_extent(long long iA, long long iB, long long iC, int cx, int cy);
      // Palette entries are 32-bit words, red in the lowest byte, then green, blue, alpha;
      // index rows are stored bottom-up. The rectangle is clipped to the frame picture.
      virtual bool fill_frame_from_indices(::image::image * pimageChannelOrder, ::image::image * pimageFrame, const ::rectangle_type < int > & rectangleFrame, const ::block & blockIndices, int iIndexScan, const unsigned int * ppalette, int iPaletteCount, int iTransparent, long long iA, long long iB);


   protected:


      using image_operation = void (::image::imaging::*)(::image::image *, ::image::image *, int, int, int);

      // Copies the region of the source graphics into a scratch image, runs the operation
      // from it into a second one and draws that at the destination.
      void run_on_graphics(::draw2d::graphics * pgraphicsDestination, const ::point_type < double > & pointDestination, const ::size_type < double > & size, ::draw2d::graphics * pgraphicsSource, const ::point_type < double > & pointSource, image_operation operation, int iChannel, int iA, int iB);
      void gray_blur_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRows, int iColumns);
      void gray_clipped_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, int iUnused);
      void mask_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, int iUnused);
      // The colour travels as red | green << 8 | blue << 16 | alpha << 24.
      void spread_operation(::image::image * pimageDestination, ::image::image * pimageSource, int iChannel, int iRadius, int iColor);
      ::pointer < ::image::image > new_scratch_image(const ::size_type < int > & size);


   };


} // namespace image
