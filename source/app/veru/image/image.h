#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/image/image_drawer.h"
#include "veru/image/image_source_interface.h"
#include "veru/memory/memory.h"
#include "veru/object/object.h"
#include "veru/string/string_fwd.h"


namespace color { class color; }
namespace draw2d { class bitmap; class graphics; }


namespace image
{


   class image_drawing;
   class image_extension;
   class pixmap;


   // The 32-bit picture: premultiplied blue, green, red, alpha in memory, rows top-down.
   // This holds the platform-neutral pixel buffer; a drawing back-end lays its surface over
   // the pixels.
   class image :
      virtual public ::object,
      virtual public ::image::image_drawer,
      virtual public ::image::image_source_interface
   {
   public:


      // Byte positions of red, green, blue and alpha within a pixel, from the lowest byte.
      static constexpr unsigned int s_uChannelMap = 0x03000102u;


      ::pointer < ::draw2d::bitmap > m_pbitmap;
      ::pointer < ::draw2d::graphics > m_pgraphics;
      ::size_type < int > m_size;
      // The size of the pixel memory.
      ::size_type < int > m_sizeRaw;
      // The copy of the size the back-end keeps.
      ::size_type < int > m_sizeStored;
      // The first visible pixel, valid while mapped.
      unsigned int * m_pimage32 = nullptr;
      // The pixel memory as created.
      unsigned int * m_pimage32Raw = nullptr;
      // Bytes from one row to the next; may exceed the width times 4.
      int m_iScan = 0;
      // Where the visible area starts inside the pixel memory.
      ::point_type < int > m_pointMap;
      bool m_bMapped = false;
      unsigned int m_uChannelMap = s_uChannelMap;
      // Added to destination coordinates by the rectangle blends.
      ::point_type < int > m_point;
      double m_dMipScale = 1.0;
      double m_dDrawingFactor = 1.0;
      int m_iOrientation = 0;
      // Counts every creation and every hand-out of the pixels for writing; resized copies
      // made at an older count are stale.
      long long m_iChange = 0;
      ::pointer < ::image::image_extension > m_pextension;
      // Pixels this base allocated itself, when no back-end surface holds them.
      ::memory m_memory;
      // Handed over by a load before decoding.
      bool m_bCreateHelperMaps = false;


      image();
      ~image() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;

      // The back-end's context, after unmapping.
      virtual ::draw2d::graphics * get_graphics();
      virtual ::draw2d::graphics * get_graphics_direct();
      virtual ::pointer < ::draw2d::bitmap > get_bitmap();
      virtual ::pointer < ::draw2d::bitmap > detach_bitmap();

      // The allocation: the base keeps its own memory, a back-end lays its surface over its
      // own; source pixels are copied in row by row (the source scan, or width × 4 when 0 or less).
      virtual bool create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate, bool bPreserve);
      bool create(const ::size_type < int > & size, unsigned long long eflagCreate = ::e_flag_success, bool bPreserve = false);
      bool create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate);
      // Over pixels that someone else owns, through the factory's bitmap and context.
      virtual bool create_over(const ::image::pixmap * ppixmap);
      virtual bool create_from_pixmap(const ::image::pixmap & pixmap);
      virtual bool create_from_graphics(::draw2d::graphics * pgraphics);
      // Copies rows straight between mapped images; answers false when either is not mapped.
      virtual bool copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource);
      // Lets go of the pixels, the surface and its context; the image stays usable.
      virtual void release_pixels();
      // At least 1 x 1, with a row of 32-bit pixels whose byte count fits the 32-bit scan.
      static bool is_creatable_size(const ::size_type < int > & size);
      // Every create starts unmapped, the visible area at the start of the pixels.
      void reset_map();

      virtual void map();
      virtual void map_pixels();
      virtual void unmap();
      virtual void on_map();
      virtual void on_unmap();
      virtual void clear_mapped();
      virtual void set_origin(const ::point_type < int > & point);
      virtual void set_drawing_factor(double dDrawingFactor);

      virtual ::collection::count frame_count();
      virtual ::pointer < ::particle > get_frame(::collection::index iFrame);
      virtual void update_from_source();

      virtual bool hook_a();
      virtual void hook_b(long long iA);
      virtual void hook_c();
      virtual bool hook_d(long long iA, long long iB, long long iC);
      virtual bool run_hooks(long long iA, long long iB, long long iC);
      virtual void reserved_1();
      virtual void reserved_2();
      virtual void reserved_3(long long iA, long long iB);
      virtual void reserved_4();
      virtual void render_from(::image::image * pimageSource, int cx, int cy);

      bool is_ok() override;
      bool is_inside(int x, int y) const;
      unsigned int * pixel_address(int x, int y) const;
      virtual void clear(unsigned int uPixel);

      // Stores an EXIF orientation (1 to 8) and applies it; other values leave the pixels.
      void apply_orientation(int iOrientation);

      // SVG text (it need not end with a NUL): load_svg sizes the image to the drawing at the
      // DPI (96 when 0 or less) and answers false when no image could be made; render_svg draws
      // at 300 DPI into the present size. Text that does not parse throws.
      virtual bool load_svg(const char * pszText, long long iLength, double dDpi);
      virtual void render_svg(const char * pszText, long long iLength);

      // A new image of the factory's class, initialised with this one.
      ::pointer < ::image::image > create_image();
      ::pointer < ::subparticle > clone() override;
      ::image::image_extension * get_extension();
      void reset_frames(::image::image * pimageOwner);

      // As a drawer: requests go to this image's context.
      ::size_type < int > image_drawer_size() override;
      bool draw(const ::image::image_drawing & imagedrawing) override;
      // As a source: itself, whatever the size asked for.
      ::pointer < ::image::image > image_source_image(const ::size_type < int > & size) override;
      ::size_type < int > image_source_size() override;
      using ::image::image_source_interface::image_source_size;


      // Pixel operations. Every rectangle is clipped to both images; channel indexes outside
      // 0 to 3 are refused.
      //
      // The run-length tables of create_run_maps: opaque runs, then transparent runs.
      ::memory m_memoryRunMap;
      // 0 none, 1 mip strip, 2 rip grid.
      int m_iMipMode = 0;

      // Fills, lines and gradients (image_fill.cpp).
      virtual void fill(const ::color::color & color);
      virtual void fill_byte(unsigned char uch);
      virtual void fill_argb(int iA, int iR, int iG, int iB);
      virtual void fill_rgb(int iP, int iQ, int iR);
      virtual void fill_rgb(const ::color::color & color);
      virtual void fill_rect_bytes(const ::rectangle_type < int > & rectangle, int iP, int iQ, int iR);
      virtual void fill_rect(const ::rectangle_type < int > & rectangle, const ::color::color & color);
      virtual void checkerboard(int iP, int iQ, int iR);
      virtual void checkerboard_rect(const ::rectangle_type < int > & rectangle, int iP, int iQ, int iR);
      virtual void horizontal_line(int y, const ::color::color & color, int x0, int x1);
      virtual void vertical_line(int x, const ::color::color & color, int y0, int y1);
      virtual void rectangle_outline(int x, int y, int cx, int cy, const ::color::color & color);
      virtual void rectangle_outline(int x, int y, int cx, int cy, const ::color::color & color, int iThickness);
      virtual void line(int x0, int y0, int x1, int y1, int iP, int iQ, int iR);
      virtual void blend_line(int x0, int y0, int x1, int y1, int iR, int iQ, int iP, int iWeight);
      virtual void radial_spot(int iA3, int iA2, int iA1, int iA0, int xCenter, int yCenter, int iRadius);
      virtual void radial_gradient(int iInner3, int iInner2, int iInner1, int iInner0, int iOuter3, int iOuter2, int iOuter1, int iOuter0, int xCenter, int yCenter, int iRadius);
      virtual void vertical_gradient(const ::color::color & color1, const ::color::color & color2, int iFrom, int iTo);
      virtual void vertical_gradient(const ::color::color & color1, const ::color::color & color2);
      virtual void horizontal_gradient(const ::color::color & color1, const ::color::color & color2, int iFrom, int iTo);
      virtual void horizontal_gradient(const ::color::color & color1, const ::color::color & color2);
      virtual void linear_gradient(const ::color::color & color1, const ::color::color & color2, const ::point_type < int > & point1, const ::point_type < int > & point2);

      // Colour and channel operations on this image (image_colour.cpp).
      virtual void premultiply();
      virtual void premultiply_fast();
      virtual void premultiply_fast_clearing();
      virtual void unpremultiply();
      virtual void premultiply_rect(const ::point_type < int > & point, const ::size_type < int > & size);
      virtual void unpremultiply_rect(const ::point_type < int > & point, const ::size_type < int > & size);
      virtual void alpha_from_channel(int iChannel);
      virtual void set_colour_alpha_from_channel(int iChannel, const ::color::color & color);
      virtual void colourize_from_byte0(const ::color::color & color);
      virtual void grey_from_alpha();
      virtual void set_channel(int iValue, int iChannel);
      virtual void invert_channel(int iChannel);
      virtual void copy_channel_within(int iChannelDst, int iChannelSrc);
      virtual void set_channel_where(int iValue, int iA, int iB, int iChannel);
      virtual void replace_byte0(int iNew, int iOld);
      virtual void scale_channel(double dFactor, int iChannel, bool bStraight);
      virtual void multiply_colour(int iNumerator, int iDenominator);
      virtual void set_brightness(double dFactor);
      virtual void apply_opacity(double dFactor);
      virtual void mix_with_colour(const ::color::color & color, int iWeight);
      virtual void mix_all_with_colour(int iR, int iG, int iB, int iRate);
      virtual void mix_rect_with_colour(const ::rectangle_type < int > & rectangle, int iR, int iG, int iB, int iRate);
      virtual void whiten_toward_alpha(double dFactor);
      virtual void saturate(double dFactor);
      virtual void rotate_hue(double dAngle);
      virtual void colourize_by_alpha(int iP, int iQ, int iR, int iOpacity);
      virtual void set_colour_keep_alpha(const ::color::color & color);
      virtual void remap_colour(const ::color::color & color1, const ::color::color & color2, const ::color::color & color3);
      virtual void alpha_mask_by_colour(const ::color::color & color);
      virtual void invert();
      virtual void invert_rect(const ::rectangle_type < int > & rectangle);
      virtual void invert_rect();
      virtual void divide_colour(int iDivisor);
      virtual void divide_all(int iDivisor);
      virtual void divide_alpha(int iDivisor);
      virtual void convert(int iMode);
      virtual void pixelate(int iBlock);
      virtual void apply_effect(::string strEffect);

      // Operations between this image and another (image_composition.cpp).
      virtual void copy_with_opacity(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, int iOpacity);
      virtual void blend_fast(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity);
      virtual void blend_fast(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size);
      virtual void blend(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity);
      virtual void blend(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size);
      virtual void mask_by_alpha_of(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity);
      virtual void blend_locked(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size, int iOpacity);
      virtual void blend_locked(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, const ::size_type < int > & size);
      virtual void blend_straight(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource, ::image::image * pimageThird, int iIgnored, const ::size_type < int > & size);
      virtual void copy_visible_from(const ::point_type < int > & pointTarget, ::image::image * pimageSource, const ::rectangle_type < int > & rectangleSource);
      virtual void lerp_toward(::image::image * pimageSource, int iRate);
      virtual void darken_with(::image::image * pimageSource);
      virtual void difference_with(::image::image * pimageSource);
      virtual void lighten_with(::image::image * pimageSource);
      virtual void multiply_with(::image::image * pimageSource);
      virtual void screen_with(::image::image * pimageSource);
      virtual void blend_by_alpha_of(::image::image * pimageSource, ::image::image * pimageMask);
      virtual void blend_by_channel_of(::image::image * pimageSource, ::image::image * pimageMask, int iChannel);
      virtual void blend_by_mask_image(::image::image * pimageSource, ::image::image * pimageMask);
      virtual void lerp_toward_at(::image::image * pimageSource, int x, int y, int iRate);
      virtual void darken_with_at(::image::image * pimageSource, int x, int y);
      virtual void difference_with_at(::image::image * pimageSource, int x, int y);
      virtual void lighten_with_at(::image::image * pimageSource, int x, int y);
      virtual void multiply_with_at(::image::image * pimageSource, int x, int y);
      virtual void screen_with_at(::image::image * pimageSource, int x, int y);
      virtual void copy_channel_from(int iChannel, ::image::image * pimageSource);
      virtual void copy_channel_from_in_rect(int iChannel, ::image::image * pimageSource, const ::rectangle_type < int > & rectangle);
      virtual void min_channel_with(int iChannel, ::image::image * pimageSource);
      virtual void max_channel_with(int iChannel, ::image::image * pimageSource);
      virtual void multiply_channel_by(int iChannel, ::image::image * pimageSource, bool bStraight);
      virtual void multiply_channel_by_in_rect(int iChannel, ::image::image * pimageSource, const ::rectangle_type < int > & rectangle, bool bStraight);
      virtual void copy_channel_between(int iChannelDst, int iChannelSrc, ::image::image * pimageSource);
      virtual void grey_from_channel_of(int iChannel, ::image::image * pimageSource);
      virtual void copy_from(int cx, int cy, ::image::image * pimageSource, int iMode);
      virtual void copy_from_packed(const unsigned int * pimage32);
      virtual ::memory get_packed_copy();
      virtual ::memory get_packed_copy_bottom_up();
      virtual void xor_with(::image::image * pimageSource);
      virtual void create_tinted_from_alpha(::image::image * pimageSource, const ::color::color & color);
      virtual void copy_rgb_from(::image::image * pimageSource);
      virtual void create_tile_sized(const ::size_type < int > & size, int iCount);
      virtual void set_tile(const unsigned int * pimage32, int iIndex, int iCount);
      virtual void set_tile_bottom_up(const unsigned int * pimage32, int iIndex, int iCount);
      virtual void xor_tile_bottom_up(const unsigned int * pimage32, int iIndex, int iCount);
      virtual void get_tile(unsigned int * pimage32, int iIndex, int iCount);
      virtual void draw_whole(::image::image * pimageSource);
      virtual void copy_region_from(::image::image * pimageSource, const ::point_type < int > & point);
      virtual void copy_region_from(::image::image * pimageSource);
      virtual void assign_region_from(::image::image * pimageSource, const ::point_type < int > & point, unsigned long long eflagCreate);
      virtual void assign_region_from(::image::image * pimageSource, unsigned long long eflagCreate);

      // Flips, rotations and orientation (image_rotation.cpp).
      virtual void apply_stored_orientation();
      // Turns the pixels by the orientation field, which then reads 1 (upright).
      virtual void apply_orientation();
      virtual void mirror_horizontally();
      virtual void flip_vertically();
      virtual ::pointer < ::image::image > get_mirrored();
      virtual ::pointer < ::image::image > get_flipped();
      virtual void transpose_from(::image::image * pimageSource);
      virtual void flip_vertically_from(::image::image * pimageSource);
      virtual void anti_transpose_from(::image::image * pimageSource);
      virtual void transpose();
      virtual void flip_vertically_by_copy();
      virtual void anti_transpose();
      virtual void rotate_from(::image::image * pimageSource, double dAngle, double dScale);
      virtual void rotate(double dAngle, double dScale);
      virtual ::pointer < ::image::image > get_rotated(double dAngle, double dScale);
      virtual void Rotate034(::image::image * pimageSource, double dAngleDegrees, double dScale);

      // Resampling and scaled copies (image_resampling.cpp).
      virtual ::pointer < ::image::image > get_resized(int cx, int cy);
      virtual ::pointer < ::image::image > get_resized(const ::size_type < int > & size);
      virtual void ensure_mip_mode(int iMipMode);
      virtual void create_mip_levels(int iMipMode);
      virtual void stretch_to(::image::image * pimageTarget);
      virtual void get_scaled_copy(const ::size_type < int > & size, ::pointer < ::image::image > & pimageCopy);
      virtual void create_round(::image::image * pimageSource, int iDiameter);
      virtual void create_framed(::image::image * pimageSource, int iSize, int iBorder, const ::color::color & color);
      // The two-pass resampler runs where drawing through a context is not wanted: on idle
      // threads, and always for an image without a context.
      virtual bool scales_with_resampler();

      // Measurements and run maps (image_measurement.cpp).
      virtual ::color::color get_pixel(int x, int y);
      virtual ::color::color get_pixel(const ::point_type < int > & point);
      virtual ::color::color average_colour();
      virtual ::color::color average_opaque_colour();
      virtual bool is_black();
      virtual long long count_colour(const ::color::color & color);
      virtual long long count_colour_in_rect(const ::color::color & color, const ::rectangle_type < int > & rectangle);
      virtual long long _001GetTopLeftWeightedOpaqueArea(int iAlphaThreshold, const ::rectangle_type < int > & rectangle);
      virtual long long _001GetTopLeftWeightedOpaqueArea(int iAlphaThreshold);
      virtual void create_run_maps();
      virtual void create_all_run_maps();


   protected:


      void set_pixels(const ::size_type < int > & size, unsigned int * pimage32, int iScan);
      void copy_rows_in(const unsigned int * pimage32Source, int iScanSource);


   };


} // namespace image
