#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"

#include <string>
#include <unordered_map>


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
   class shape_cache :
      virtual public ::particle
   {
   public:


      // Passes a picture may stay unused before it is dropped.
      static constexpr long long s_iPassesKept = 8;
      static constexpr ::size_t s_iEntryLimit = 4096;


      shape_cache();
      ~shape_cache() override;


      // Draws the path, filled with the brush or (without one) outlined with the pen, on the
      // graphics from the picture kept under the key, making it on first use. False when the
      // shape cannot be copied (the caller draws it itself). The bounds are the device
      // rectangle the shape's pixels lie strictly inside.
      bool draw(::draw2d::graphics * pgraphics, const std::string & strKey, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // Starts a drawing pass; pictures unused for long are dropped.
      void next_pass();
      // The pictures kept that are copied when their shape comes again.
      ::size_t copied_count() const;


   protected:


      struct entry
      {
         // Null when nothing was drawn.
         ::pointer < ::image::image > m_pimage;
         ::rectangle_type < int > m_rectangle;
         bool m_bMade = false;
         bool m_bCopyable = false;
         long long m_iPass = 0;
      };


      std::unordered_map < std::string, entry > m_map;
      ::pointer < ::image::image > m_pimageScratch;
      long long m_iPass = 0;


      // Draws the shape on the clear scratch picture and takes what it drew into the entry.
      void make_entry(entry & entry, ::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      bool prepare_scratch(::draw2d::graphics * pgraphics);
      void copy_entry(const entry & entry, ::draw2d::graphics * pgraphics);


   };


} // namespace nano2d
