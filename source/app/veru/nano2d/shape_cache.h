#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>


namespace draw2d { class graphics; class path; class brush; class pen; }
namespace image { class image; }


namespace nano2d
{


   // Pictures of filled and outlined shapes, kept from one drawing pass to the next: a shape
   // drawn again with the same device coordinates, paint and settings is copied onto the
   // target instead of being filled again. A shape is drawn directly the first time, pictured
   // the second time (a shape seen once is forgotten after the next pass) and copied from
   // then on. A picture is made by drawing the shape at its own place on a clear copy of the
   // target's size, so its pixels are the ones the target would get; only pictures whose
   // pixels are all opaque or all clear are kept, which copying places exactly.
   // Drawings whose pixels blend with what lies below (text, translucent paint) are kept as
   // records instead: the target's pixels in the drawing's bounds before and after it. When
   // the drawing comes again onto exactly the pixels it was first drawn on, the pixels it gave
   // are written back, which are the ones drawing it again would give.
   class shape_cache :
      virtual public ::particle
   {
   public:


      // Passes a picture may stay unused before it is dropped.
      static constexpr long long s_iPassesKept = 8;
      static constexpr long long s_iBlendedPassesKept = 1024;
      static constexpr ::size_t s_iEntryLimit = 4096;
      // Pixels the records may keep (before and after together) before all are dropped.
      static constexpr long long s_iRecordPixelLimit = 8 * 1024 * 1024;


      // Where a shape's pixels are kept: its key, and the device point its kept pixels are
      // placed from. A moved place's key holds no position: its shape lies whole inside the
      // target and is kept from the first time it is seen.
      struct place
      {
         std::string m_strKey;
         ::point_type < int > m_point;
         bool m_bMoved = false;
      };


      shape_cache();
      ~shape_cache() override;


      // Draws the path, filled with the brush or (without one) outlined with the pen, on the
      // graphics from the picture kept for the place, making it on first use. False when the
      // shape cannot be copied (the caller draws it itself). The bounds are the device
      // rectangle the shape's pixels lie strictly inside.
      bool draw(::draw2d::graphics * pgraphics, const place & place, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // Draws through the function, or, when the target's pixels in the bounds are the ones the
      // drawing kept under the key was made on, writes the pixels it gave instead. The bounds
      // are the device rectangle the drawing's pixels lie strictly inside. Needs a target whose
      // pixels can be read in place and a clip of rectangles (kept with the key); else it simply
      // draws.
      void draw_recorded(::draw2d::graphics * pgraphics, const std::string & strKey, const ::rectangle_type < double > & rectangleBounds, const std::function < void() > & functionDraw);
      // Fills the path with a translucent solid brush, or outlines it with a translucent solid
      // pen (without a brush), from what the drawing back-end gave it before: the pixels the
      // shape covers (from drawing it on a clear picture of its bounds, all of one value, so
      // none partly covered) and, per channel, what its colour makes of each value at each
      // alpha (from one fill over every pair). The paint key names the colour and the settings.
      // False when the shape or the target does not allow it (the caller draws).
      bool draw_blended(::draw2d::graphics * pgraphics, const place & place, const std::string & strPaintKey, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // Fills the path with a gradient of one alpha over opaque pixels from the pixels its
      // opaque twin (the same gradient with opaque colours, made by the function when needed)
      // gave on a clear picture: each covered pixel becomes (colour × alpha + below × (255 −
      // alpha)) / 255 per channel, as GDI+ blends it over opaque pixels. False when the shape,
      // the clip or a pixel below does not allow it (the caller draws).
      bool draw_tinted(::draw2d::graphics * pgraphics, const place & place, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, unsigned int uAlpha, const std::function < ::pointer < ::draw2d::brush >() > & functionOpaqueBrush);
      // Starts a drawing pass; pictures unused for long are dropped.
      void next_pass();
      // The pictures kept that are copied when their shape comes again.
      ::size_t copied_count() const;
      // The translucent fills kept that are blended from their covered pixels.
      ::size_t blended_count() const;
      // The records kept that are written back when their drawing comes again.
      ::size_t replayable_count() const;


   protected:


      struct entry
      {
         // Null when nothing was drawn.
         ::pointer < ::image::image > m_pimage;
         // From the place's point.
         ::rectangle_type < int > m_rectangle;
         bool m_bMade = false;
         bool m_bCopyable = false;
         long long m_iPass = 0;
         // A translucent fill's covered pixels over m_rectangle, row by row.
         std::vector < unsigned char > m_uchaCovered;
      };


      // What a brush makes of each channel value (low byte) at each alpha (high byte).
      struct blend_table
      {
         std::vector < unsigned char > m_uchaChannel[4];
         long long m_iPass = 0;
      };


      struct record
      {
         ::rectangle_type < int > m_rectangle;
         std::vector < unsigned int > m_uaBefore;
         // The pixels after the drawing in the part it changed.
         ::rectangle_type < int > m_rectangleChanged;
         std::vector < unsigned int > m_uaAfter;
         bool m_bReplayable = false;
         long long m_iPass = 0;
      };


      std::unordered_map < std::string, entry > m_map;
      std::unordered_map < std::string, entry > m_mapMoved;
      std::unordered_map < std::string, record > m_maprecord;
      std::unordered_map < std::string, blend_table > m_mapblend;
      ::pointer < ::image::image > m_pimageScratch;
      long long m_iPass = 0;
      long long m_iRecordPixels = 0;


      // The entry of the place, made by the function when it is seen the second time (a moved
      // place's the first time); null when it is seen the first time.
      entry * entry_seen_before(const place & place, const std::function < void(entry &) > & functionMake);
      // Draws the shape on the clear scratch picture and takes what it drew into the entry.
      void make_entry(entry & entry, ::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // The same for a moved place, on a clear picture of the bounds' size: copyable when every
      // pixel it drew is opaque and off the bounds' edge.
      void make_moved_entry(entry & entry, ::draw2d::graphics * pgraphics, const ::point_type < int > & point, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // The shape filled with the brush, or outlined with the pen, on a clear picture of its
      // device bounds (floored and ceiled into the rectangle), moved there by whole pixels;
      // null when it cannot be drawn so.
      ::pointer < ::image::image > shape_on_clear_picture(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen, ::rectangle_type < int > & rectangle);
      bool prepare_scratch(::draw2d::graphics * pgraphics);
      void copy_entry(const entry & entry, const ::point_type < int > & point, ::draw2d::graphics * pgraphics);
      // The pixels a translucent solid shape covers, each whole, from drawing it on a clear
      // picture of the bounds' size; none kept when any is partly covered.
      void make_covered_pixels(entry & entry, ::draw2d::graphics * pgraphics, const ::point_type < int > & point, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // The colour filled over a picture holding every channel value at every alpha, with the
      // brush or else a solid brush of the pen's colour; null when the result is not one alpha
      // per alpha.
      const blend_table * blend_table_of(::draw2d::graphics * pgraphics, const std::string & strPaintKey, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // Draws and keeps the pixels before and after; a drawing that changed the bounds' outer
      // ring may reach past them and is never written back.
      void make_record(record & record, ::draw2d::graphics * pgraphics, ::image::image * pimage, const ::string & strClip, const ::rectangle_type < int > & rectangle, const ::rectangle_type < int > & rectangleBounds, const std::function < void() > & functionDraw);


   };


} // namespace nano2d
