#include "veru/nano2d/shape_cache.h"

#include "veru/nano2d/scratch_settings.h"

#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/construct.h"
#include "veru/geometry/matrix.h"
#include "veru/image/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>


namespace nano2d
{


   namespace
   {


      void read_pixels(::image::image * pimage, const ::rectangle_type < int > & rectangle, std::vector < unsigned int > & ua)
      {

         const int w = rectangle.right - rectangle.left;

         ua.clear();

         ua.reserve((::size_t) w * (::size_t) (rectangle.bottom - rectangle.top));

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            auto p = pimage->pixel_address(rectangle.left, y);

            ua.insert(ua.end(), p, p + w);

         }

      }


      bool pixels_equal(::image::image * pimage, const ::rectangle_type < int > & rectangle, const std::vector < unsigned int > & ua)
      {

         const int w = rectangle.right - rectangle.left;

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            if (std::memcmp(ua.data() + (::size_t) (y - rectangle.top) * (::size_t) w, pimage->pixel_address(rectangle.left, y), (::size_t) w * 4) != 0)
            {

               return false;

            }

         }

         return true;

      }


      void write_pixels(::image::image * pimage, const ::rectangle_type < int > & rectangle, const std::vector < unsigned int > & ua)
      {

         const int w = rectangle.right - rectangle.left;

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            std::memcpy(pimage->pixel_address(rectangle.left, y), ua.data() + (::size_t) (y - rectangle.top) * (::size_t) w, (::size_t) w * 4);

         }

      }


      // Whether the outermost rows and columns of the bounds that lie inside the target kept
      // their pixels: a drawing that changed them may have gone on past them.
      bool ring_unchanged(::image::image * pimage, const ::rectangle_type < int > & rectangle, const ::rectangle_type < int > & rectangleBounds, const std::vector < unsigned int > & uaBefore)
      {

         const int w = rectangle.right - rectangle.left;

         auto same = [&](int x, int y)
         {

            return uaBefore[(::size_t) (y - rectangle.top) * (::size_t) w + (::size_t) (x - rectangle.left)] == pimage->pixel_address(x, y)[0];

         };

         for (int x = rectangle.left; x < rectangle.right; x++)
         {

            if ((rectangle.top == rectangleBounds.top && !same(x, rectangle.top)) || (rectangle.bottom == rectangleBounds.bottom && !same(x, rectangle.bottom - 1)))
            {

               return false;

            }

         }

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            if ((rectangle.left == rectangleBounds.left && !same(rectangle.left, y)) || (rectangle.right == rectangleBounds.right && !same(rectangle.right - 1, y)))
            {

               return false;

            }

         }

         return true;

      }


      // The smallest rectangle holding every pixel that differs from the ones kept; empty when
      // none does.
      ::rectangle_type < int > changed_part(::image::image * pimage, const ::rectangle_type < int > & rectangle, const std::vector < unsigned int > & uaBefore)
      {

         const int w = rectangle.right - rectangle.left;

         ::rectangle_type < int > rectangleChanged{ rectangle.right, rectangle.bottom, rectangle.left, rectangle.top };

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            const unsigned int * pBefore = uaBefore.data() + (::size_t) (y - rectangle.top) * (::size_t) w;

            const unsigned int * p = pimage->pixel_address(rectangle.left, y);

            if (std::memcmp(pBefore, p, (::size_t) w * 4) == 0)
            {

               continue;

            }

            int xFirst = 0;

            while (pBefore[xFirst] == p[xFirst])
            {

               xFirst++;

            }

            int xLast = w - 1;

            while (pBefore[xLast] == p[xLast])
            {

               xLast--;

            }

            rectangleChanged.left = std::min(rectangleChanged.left, rectangle.left + xFirst);
            rectangleChanged.right = std::max(rectangleChanged.right, rectangle.left + xLast + 1);
            rectangleChanged.top = std::min(rectangleChanged.top, y);
            rectangleChanged.bottom = y + 1;

         }

         return rectangleChanged;

      }


      // Hands every pixel drawn on the picture to the function; false when the function
      // refuses one or one lies on the picture's edge, where it may have company outside.
      bool each_inked_pixel_inside(::image::image * pimage, const std::function < bool(int, int, unsigned int) > & function)
      {

         const auto & size = pimage->m_size;

         for (int y = 0; y < size.cy; y++)
         {

            auto p = pimage->pixel_address(0, y);

            for (int x = 0; x < size.cx; x++)
            {

               if (p[x] == 0)
               {

                  continue;

               }

               if (x == 0 || y == 0 || x == size.cx - 1 || y == size.cy - 1 || !function(x, y, p[x]))
               {

                  return false;

               }

            }

         }

         return true;

      }


   } // namespace


   shape_cache::shape_cache() = default;


   shape_cache::~shape_cache() = default;


   shape_cache::entry * shape_cache::entry_seen_before(const place & place, const std::function < void(entry &) > & functionMake)
   {

      auto [iterator, bNew] = (place.m_bMoved ? m_mapMoved : m_map).try_emplace(place.m_strKey);

      auto & entry = iterator->second;

      entry.m_iPass = m_iPass;

      // A shape seen once at one place is drawn directly: what moves every frame by parts of
      // a pixel never pays for a picture. Moved by whole pixels it is kept at once.
      if (bNew && !place.m_bMoved)
      {

         return nullptr;

      }

      if (!entry.m_bMade)
      {

         entry.m_bMade = true;

         functionMake(entry);

      }

      return &entry;

   }


   bool shape_cache::draw(::draw2d::graphics * pgraphics, const place & place, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      auto pentry = entry_seen_before(place, [&](entry & entry)
      {

         if (place.m_bMoved)
         {

            make_moved_entry(entry, pgraphics, place.m_point, rectangleBounds, ppath, pbrush, ppen);

            return;

         }

         make_entry(entry, pgraphics, rectangleBounds, ppath, pbrush, ppen);

      });

      if (!pentry)
      {

         return false;

      }

      auto & entry = *pentry;

      if (!entry.m_bCopyable)
      {

         return false;

      }

      copy_entry(entry, place.m_point, pgraphics);

      return true;

   }


   void shape_cache::draw_recorded(::draw2d::graphics * pgraphics, const std::string & strKey, const ::rectangle_type < double > & rectangleBounds, const std::function < void() > & functionDraw)
   {

      ::string strClip;

      auto pimage = pgraphics->in_place_pixels(strClip);

      const double daBound[4] = { std::floor(rectangleBounds.left), std::floor(rectangleBounds.top), std::ceil(rectangleBounds.right), std::ceil(rectangleBounds.bottom) };

      if (!pimage || !(std::fabs(daBound[0]) < 1e7 && std::fabs(daBound[1]) < 1e7 && std::fabs(daBound[2]) < 1e7 && std::fabs(daBound[3]) < 1e7))
      {

         functionDraw();

         return;

      }

      const ::rectangle_type < int > rectangleEdge{ (int) daBound[0], (int) daBound[1], (int) daBound[2], (int) daBound[3] };

      const ::rectangle_type < int > rectangle{ std::max(0, rectangleEdge.left), std::max(0, rectangleEdge.top), std::min(pimage->m_size.cx, rectangleEdge.right), std::min(pimage->m_size.cy, rectangleEdge.bottom) };

      if (rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom)
      {

         functionDraw();

         return;

      }

      // Inside a clip the same drawing gives other pixels.
      auto & record = m_maprecord[strClip.is_empty() ? strKey : strKey + std::string(strClip.begin(), (::size_t) strClip.length())];

      record.m_iPass = m_iPass;

      if (record.m_bReplayable && record.m_rectangle == rectangle && pixels_equal(pimage, rectangle, record.m_uaBefore))
      {

         if (!record.m_uaAfter.empty())
         {

            write_pixels(pimage, record.m_rectangleChanged, record.m_uaAfter);

         }

         return;

      }

      make_record(record, pgraphics, pimage, strClip, rectangle, rectangleEdge, functionDraw);

   }


   void shape_cache::make_record(record & record, ::draw2d::graphics * pgraphics, ::image::image * pimage, const ::string & strClip, const ::rectangle_type < int > & rectangle, const ::rectangle_type < int > & rectangleBounds, const std::function < void() > & functionDraw)
   {

      record.m_bReplayable = false;

      m_iRecordPixels -= (long long) (record.m_uaBefore.size() + record.m_uaAfter.size());

      record.m_uaAfter.clear();

      read_pixels(pimage, rectangle, record.m_uaBefore);

      functionDraw();

      ::string strClipAfter;

      // The drawing may have left pending work or changed the clip.
      if (pgraphics->in_place_pixels(strClipAfter) != pimage || !::string::equals(strClipAfter, strClip))
      {

         record.m_uaBefore.clear();

         return;

      }

      record.m_rectangle = rectangle;

      record.m_bReplayable = ring_unchanged(pimage, rectangle, rectangleBounds, record.m_uaBefore);

      // Only the pixels the drawing changed are written back.
      record.m_rectangleChanged = changed_part(pimage, rectangle, record.m_uaBefore);

      if (record.m_rectangleChanged.left < record.m_rectangleChanged.right)
      {

         read_pixels(pimage, record.m_rectangleChanged, record.m_uaAfter);

      }
      else
      {

         record.m_uaAfter.clear();

      }

      m_iRecordPixels += (long long) (record.m_uaBefore.size() + record.m_uaAfter.size());

   }


   void shape_cache::next_pass()
   {

      m_iPass++;

      if (m_maprecord.size() > s_iEntryLimit || m_iRecordPixels > s_iRecordPixelLimit)
      {

         m_maprecord.clear();

         m_iRecordPixels = 0;

      }

      std::erase_if(m_maprecord, [this](auto & pair)
      {

         if (pair.second.m_iPass + s_iPassesKept >= m_iPass)
         {

            return false;

         }

         m_iRecordPixels -= (long long) (pair.second.m_uaBefore.size() + pair.second.m_uaAfter.size());

         return true;

      });

      std::erase_if(m_mapblend, [this](const auto & pair) { return pair.second.m_iPass + s_iPassesKept < m_iPass; });

      for (auto pmap : { &m_map, &m_mapMoved })
      {

         if (pmap->size() > s_iEntryLimit)
         {

            pmap->clear();

            continue;

         }

         // A blended fill is used only when its record no longer matches, which may be long after.
         std::erase_if(*pmap, [this](const auto & pair) { return pair.second.m_iPass + (pair.second.m_uchaCovered.empty() ? (pair.second.m_bMade ? s_iPassesKept : 1) : s_iBlendedPassesKept) < m_iPass; });

      }

   }


   ::size_t shape_cache::copied_count() const
   {

      return (::size_t) (std::count_if(m_map.begin(), m_map.end(), [](const auto & pair) { return pair.second.m_bCopyable; }) + std::count_if(m_mapMoved.begin(), m_mapMoved.end(), [](const auto & pair) { return pair.second.m_bCopyable; }));

   }


   ::size_t shape_cache::blended_count() const
   {

      return (::size_t) (std::count_if(m_map.begin(), m_map.end(), [](const auto & pair) { return !pair.second.m_uchaCovered.empty(); }) + std::count_if(m_mapMoved.begin(), m_mapMoved.end(), [](const auto & pair) { return !pair.second.m_uchaCovered.empty(); }));

   }


   ::size_t shape_cache::replayable_count() const
   {

      return (::size_t) std::count_if(m_maprecord.begin(), m_maprecord.end(), [](const auto & pair) { return pair.second.m_bReplayable; });

   }


   bool shape_cache::prepare_scratch(::draw2d::graphics * pgraphics)
   {

      auto pimage = pgraphics->m_pimage;

      if (::is_null(pimage) || !pimage->is_ok())
      {

         return false;

      }

      if (m_pimageScratch && m_pimageScratch->m_size == pimage->m_size)
      {

         return true;

      }

      m_pimageScratch.release();

      ::pointer < ::image::image > pimageScratch;

      ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), pimageScratch);

      if (!pimageScratch || !pimageScratch->create(pimage->m_size) || !pimageScratch->get_graphics())
      {

         return false;

      }

      pimageScratch->map();

      for (int y = 0; y < pimageScratch->m_size.cy; y++)
      {

         std::fill_n(pimageScratch->pixel_address(0, y), pimageScratch->m_size.cx, 0u);

      }

      m_pimageScratch = pimageScratch;

      return true;

   }


   void shape_cache::make_entry(entry & entry, ::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      ::geometry2d::matrix matrix;

      if (!prepare_scratch(pgraphics) || !pgraphics->get_os_matrix(matrix))
      {

         return;

      }

      const auto & size = m_pimageScratch->m_size;

      const double daBound[4] = { std::floor(rectangleBounds.left), std::floor(rectangleBounds.top), std::ceil(rectangleBounds.right), std::ceil(rectangleBounds.bottom) };

      if (!(std::fabs(daBound[0]) < 1e7 && std::fabs(daBound[1]) < 1e7 && std::fabs(daBound[2]) < 1e7 && std::fabs(daBound[3]) < 1e7))
      {

         return;

      }

      const ::rectangle_type < int > rectangleEdge{ (int) daBound[0], (int) daBound[1], (int) daBound[2] - 1, (int) daBound[3] - 1 };

      const int xLeft = std::max(0, rectangleEdge.left);

      const int yTop = std::max(0, rectangleEdge.top);

      const int xRight = std::min(size.cx, rectangleEdge.right + 1);

      const int yBottom = std::min(size.cy, rectangleEdge.bottom + 1);

      if (xLeft >= xRight || yTop >= yBottom)
      {

         entry.m_bCopyable = true;

         return;

      }

      auto pgraphicsScratch = m_pimageScratch->get_graphics();

      ::nano2d::take_drawing_settings(pgraphicsScratch, pgraphics);

      pgraphicsScratch->reset_clip();

      pgraphicsScratch->set_os_matrix(matrix);

      try
      {

         if (pbrush)
         {

            pgraphicsScratch->set(pbrush);

            pgraphicsScratch->fill_path(ppath);

         }
         else
         {

            pgraphicsScratch->set(ppen);

            pgraphicsScratch->draw_path(ppath);

         }

         pgraphicsScratch->sync();

      }
      catch (...)
      {

         // What it drew is unknown: a fresh scratch picture next time; the caller draws directly.
         m_pimageScratch.release();

         return;

      }

      m_pimageScratch->map();

      bool bCopyable = true;

      bool bReachesEdge = false;

      ::rectangle_type < int > rectangleInk{ xRight, yBottom, xLeft, yTop };

      for (int y = yTop; y < yBottom; y++)
      {

         auto p = m_pimageScratch->pixel_address(0, y);

         for (int x = xLeft; x < xRight; x++)
         {

            const unsigned int u = p[x];

            if (u == 0)
            {

               continue;

            }

            // Partly covered pixels would blend differently when copied; a pixel on the edge
            // of the bounds may have company outside them.
            if (x == rectangleEdge.left || x == rectangleEdge.right || y == rectangleEdge.top || y == rectangleEdge.bottom)
            {

               bReachesEdge = true;

            }

            if ((u >> 24) != 255 || bReachesEdge)
            {

               bCopyable = false;

            }

            rectangleInk.left = std::min(rectangleInk.left, x);
            rectangleInk.top = std::min(rectangleInk.top, y);
            rectangleInk.right = std::max(rectangleInk.right, x + 1);
            rectangleInk.bottom = std::max(rectangleInk.bottom, y + 1);

         }

      }

      if (bCopyable && rectangleInk.left < rectangleInk.right)
      {

         ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), entry.m_pimage);

         const ::size_type < int > sizeInk{ rectangleInk.right - rectangleInk.left, rectangleInk.bottom - rectangleInk.top };

         if (entry.m_pimage && entry.m_pimage->create(sizeInk))
         {

            entry.m_pimage->map();

            for (int y = 0; y < sizeInk.cy; y++)
            {

               std::memcpy(entry.m_pimage->pixel_address(0, y), m_pimageScratch->pixel_address(rectangleInk.left, rectangleInk.top + y), (size_t) sizeInk.cx * 4);

            }

            entry.m_rectangle = rectangleInk;

         }
         else
         {

            entry.m_pimage.release();

            bCopyable = false;

         }

      }

      for (int y = yTop; y < yBottom; y++)
      {

         std::fill_n(m_pimageScratch->pixel_address(xLeft, y), xRight - xLeft, 0u);

      }

      entry.m_bCopyable = bCopyable;

      if (bReachesEdge)
      {

         // Pixels outside the bounds would stay behind on the scratch picture.
         m_pimageScratch.release();

      }

   }


   bool shape_cache::draw_blended(::draw2d::graphics * pgraphics, const place & place, const std::string & strPaintKey, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      ::string strClip;

      auto pimage = pgraphics->in_place_pixels(strClip);

      if (!pimage || !strClip.is_empty())
      {

         return false;

      }

      auto pentry = entry_seen_before(place, [&](entry & entry) { make_covered_pixels(entry, pgraphics, place.m_point, rectangleBounds, ppath, pbrush, ppen); });

      if (!pentry || pentry->m_uchaCovered.empty())
      {

         return false;

      }

      auto & entry = *pentry;

      auto ptable = blend_table_of(pgraphics, strPaintKey, pbrush, ppen);

      if (!ptable)
      {

         return false;

      }

      pimage = pgraphics->in_place_pixels(strClip);

      if (!pimage || !strClip.is_empty())
      {

         return false;

      }

      const auto rectangle = entry.m_rectangle.moved_by(place.m_point);

      const int w = rectangle.right - rectangle.left;

      // What lies past the target's edges is not drawn.
      const int xLeft = std::max(0, rectangle.left);

      const int xRight = std::min(pimage->m_size.cx, rectangle.right);

      for (int y = std::max(0, rectangle.top); y < std::min(pimage->m_size.cy, rectangle.bottom); y++)
      {

         auto p = pimage->pixel_address(0, y);

         const unsigned char * puchCovered = entry.m_uchaCovered.data() + (size_t) (y - rectangle.top) * (size_t) w;

         for (int x = xLeft; x < xRight; x++)
         {

            if (!puchCovered[x - rectangle.left])
            {

               continue;

            }

            const unsigned int u = p[x];

            const size_t iAlpha = (size_t) (u >> 24) << 8;

            p[x] = (unsigned int) ptable->m_uchaChannel[0][iAlpha | (u & 0xFF)]
               | (unsigned int) ptable->m_uchaChannel[1][iAlpha | ((u >> 8) & 0xFF)] << 8
               | (unsigned int) ptable->m_uchaChannel[2][iAlpha | ((u >> 16) & 0xFF)] << 16
               | (unsigned int) ptable->m_uchaChannel[3][iAlpha] << 24;

         }

      }

      return true;

   }


   ::pointer < ::image::image > shape_cache::shape_on_clear_picture(::draw2d::graphics * pgraphics, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen, ::rectangle_type < int > & rectangle)
   {

      ::geometry2d::matrix matrix;

      const double daBound[4] = { std::floor(rectangleBounds.left), std::floor(rectangleBounds.top), std::ceil(rectangleBounds.right), std::ceil(rectangleBounds.bottom) };

      if (!pgraphics->get_os_matrix(matrix) || !(std::fabs(daBound[0]) < 1e6 && std::fabs(daBound[1]) < 1e6 && std::fabs(daBound[2]) < 1e6 && std::fabs(daBound[3]) < 1e6))
      {

         return {};

      }

      rectangle = { (int) daBound[0], (int) daBound[1], (int) daBound[2], (int) daBound[3] };

      const ::size_type < int > size{ rectangle.right - rectangle.left, rectangle.bottom - rectangle.top };

      if (size.cx <= 2 || size.cy <= 2 || (long long) size.cx * size.cy > 4 * 1024 * 1024)
      {

         return {};

      }

      // A clear picture of the bounds, the shape moved onto it by whole pixels: the same
      // pixels as at its place.
      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), pimage);

      if (!pimage || !pimage->create(size) || !pimage->get_graphics())
      {

         return {};

      }

      pimage->map();

      for (int y = 0; y < size.cy; y++)
      {

         std::fill_n(pimage->pixel_address(0, y), size.cx, 0u);

      }

      matrix.m31 -= rectangle.left;

      matrix.m32 -= rectangle.top;

      auto pgraphicsMask = pimage->get_graphics();

      ::nano2d::take_drawing_settings(pgraphicsMask, pgraphics);

      pgraphicsMask->reset_clip();

      pgraphicsMask->set_os_matrix(matrix);

      try
      {

         if (pbrush)
         {

            pgraphicsMask->set(pbrush);

            pgraphicsMask->fill_path(ppath);

         }
         else
         {

            pgraphicsMask->set(ppen);

            pgraphicsMask->draw_path(ppath);

         }

         pgraphicsMask->sync();

      }
      catch (...)
      {

         return {};

      }

      pimage->map();

      return pimage;

   }


   void shape_cache::make_moved_entry(entry & entry, ::draw2d::graphics * pgraphics, const ::point_type < int > & point, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      ::rectangle_type < int > rectangle;

      auto pimage = shape_on_clear_picture(pgraphics, rectangleBounds, ppath, pbrush, ppen, rectangle);

      if (!pimage)
      {

         return;

      }

      bool bInked = false;

      // Partly covered pixels would blend differently when copied.
      if (!each_inked_pixel_inside(pimage, [&bInked](int, int, unsigned int u) { bInked = true; return (u >> 24) == 255; }))
      {

         return;

      }

      if (bInked)
      {

         entry.m_pimage = pimage;

         entry.m_rectangle = rectangle.moved_by({ -point.x, -point.y });

      }

      entry.m_bCopyable = true;

   }


   bool shape_cache::draw_tinted(::draw2d::graphics * pgraphics, const place & place, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, unsigned int uAlpha, const std::function < ::pointer < ::draw2d::brush >() > & functionOpaqueBrush)
   {

      ::string strClip;

      auto pimage = pgraphics->in_place_pixels(strClip);

      if (!pimage || !strClip.is_empty())
      {

         return false;

      }

      auto pentry = entry_seen_before(place, [&](entry & entry)
      {

         auto pbrushOpaque = functionOpaqueBrush();

         if (pbrushOpaque)
         {

            make_moved_entry(entry, pgraphics, place.m_point, rectangleBounds, ppath, pbrushOpaque, nullptr);

         }

      });

      if (!pentry || !pentry->m_bCopyable)
      {

         return false;

      }

      if (!pentry->m_pimage)
      {

         return true;

      }

      auto pimageTwin = pentry->m_pimage.get();

      const auto rectangle = pentry->m_rectangle.moved_by(place.m_point);

      // Whole inside the target: every pixel it covers is there.
      if (rectangle.left < 0 || rectangle.top < 0 || rectangle.right > pimage->m_size.cx || rectangle.bottom > pimage->m_size.cy)
      {

         return false;

      }

      pimage->map();

      // Over pixels that are not opaque GDI+ blends otherwise: all are checked before any is written.
      for (int y = rectangle.top; y < rectangle.bottom; y++)
      {

         const unsigned int * pTwin = pimageTwin->pixel_address(0, y - rectangle.top);

         const unsigned int * p = pimage->pixel_address(rectangle.left, y);

         for (int x = 0; x < rectangle.right - rectangle.left; x++)
         {

            if (pTwin[x] != 0 && (p[x] >> 24) != 255)
            {

               return false;

            }

         }

      }

      for (int y = rectangle.top; y < rectangle.bottom; y++)
      {

         const unsigned int * pTwin = pimageTwin->pixel_address(0, y - rectangle.top);

         unsigned int * p = pimage->pixel_address(rectangle.left, y);

         for (int x = 0; x < rectangle.right - rectangle.left; x++)
         {

            if (pTwin[x] == 0)
            {

               continue;

            }

            unsigned int u = 0xff000000u;

            for (int iShift = 0; iShift < 24; iShift += 8)
            {

               const unsigned int c = (pTwin[x] >> iShift) & 0xFF;

               const unsigned int b = (p[x] >> iShift) & 0xFF;

               u |= ((c * uAlpha + b * (255 - uAlpha)) / 255) << iShift;

            }

            p[x] = u;

         }

      }

      return true;

   }


   void shape_cache::make_covered_pixels(entry & entry, ::draw2d::graphics * pgraphics, const ::point_type < int > & point, const ::rectangle_type < double > & rectangleBounds, ::draw2d::path * ppath, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      ::rectangle_type < int > rectangle;

      auto pimage = shape_on_clear_picture(pgraphics, rectangleBounds, ppath, pbrush, ppen, rectangle);

      if (!pimage)
      {

         return;

      }

      const int cx = rectangle.right - rectangle.left;

      std::vector < unsigned char > uchaCovered((size_t) cx * (size_t) (rectangle.bottom - rectangle.top), 0);

      unsigned int uInk = 0;

      // A pixel partly covered: not blended.
      if (!each_inked_pixel_inside(pimage, [&](int x, int y, unsigned int u)
      {

         if (uInk != 0 && u != uInk)
         {

            return false;

         }

         uInk = u;

         uchaCovered[(size_t) y * (size_t) cx + (size_t) x] = 1;

         return true;

      }))
      {

         return;

      }

      if (uInk == 0)
      {

         return;

      }

      entry.m_rectangle = rectangle.moved_by({ -point.x, -point.y });

      entry.m_uchaCovered = std::move(uchaCovered);

   }


   const shape_cache::blend_table * shape_cache::blend_table_of(::draw2d::graphics * pgraphics, const std::string & strPaintKey, ::draw2d::brush * pbrush, ::draw2d::pen * ppen)
   {

      if (auto iterator = m_mapblend.find(strPaintKey); iterator != m_mapblend.end())
      {

         iterator->second.m_iPass = m_iPass;

         return iterator->second.m_uchaChannel[3].empty() ? nullptr : &iterator->second;

      }

      auto & table = m_mapblend[strPaintKey];

      table.m_iPass = m_iPass;

      // Column: the value of each colour channel; row: the alpha.
      ::pointer < ::image::image > pimageProbe;

      ::pointer < ::draw2d::path > ppath;

      ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), pimageProbe);

      ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), ppath);

      // A pen blends its colour as a brush of that colour does.
      ::pointer < ::draw2d::brush > pbrushOfPen;

      if (!pbrush)
      {

         ::factory::__øconstruct(pgraphics, pgraphics->factory_map(), pbrushOfPen);

         if (!pbrushOfPen || !pbrushOfPen->create_solid(ppen->m_color))
         {

            return nullptr;

         }

         pbrush = pbrushOfPen;

      }

      if (!pimageProbe || !ppath || !pimageProbe->create({ 256, 256 }) || !pimageProbe->get_graphics())
      {

         return nullptr;

      }

      pimageProbe->map();

      for (unsigned int a = 0; a < 256; a++)
      {

         auto p = pimageProbe->pixel_address(0, (int) a);

         for (unsigned int c = 0; c < 256; c++)
         {

            p[c] = a << 24 | c << 16 | c << 8 | c;

         }

      }

      auto pgraphicsProbe = pimageProbe->get_graphics();

      ::nano2d::take_drawing_settings(pgraphicsProbe, pgraphics);

      pgraphicsProbe->reset_clip();

      pgraphicsProbe->set_os_matrix(::geometry2d::matrix());

      try
      {

         ppath->add_rectangle({ 0.0, 0.0, 256.0, 256.0 });

         pgraphicsProbe->set(pbrush);

         pgraphicsProbe->fill_path(ppath);

         pgraphicsProbe->sync();

      }
      catch (...)
      {

         return nullptr;

      }

      pimageProbe->map();

      std::vector < unsigned char > uchaChannel[4];

      for (auto & ucha : uchaChannel)
      {

         ucha.resize(256 * 256);

      }

      for (unsigned int a = 0; a < 256; a++)
      {

         auto p = pimageProbe->pixel_address(0, (int) a);

         for (unsigned int c = 0; c < 256; c++)
         {

            const unsigned int u = p[c];

            // The alpha must follow from the alpha alone for the channels to be taken apart.
            if ((u >> 24) != (p[0] >> 24))
            {

               return nullptr;

            }

            for (int k = 0; k < 4; k++)
            {

               uchaChannel[k][a << 8 | c] = (unsigned char) (u >> (8 * k));

            }

         }

      }

      for (int k = 0; k < 4; k++)
      {

         table.m_uchaChannel[k] = std::move(uchaChannel[k]);

      }

      return &table;

   }


   void shape_cache::copy_entry(const entry & entry, const ::point_type < int > & point, ::draw2d::graphics * pgraphics)
   {

      if (entry.m_pimage)
      {

         pgraphics->draw_opaque_picture(entry.m_pimage.get(), { point.x + entry.m_rectangle.left, point.y + entry.m_rectangle.top });

      }

   }


} // namespace nano2d
