#include "led_design/canvas/canvas_model.h"

#include "led_design/document/Global.h"
#include "led_design/layer/app_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"
#include "led_design/wiring/grid_axis.h"
#include "veru/geometry/polygon_type.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <climits>
#include <cmath>


namespace
{


   // Raster pixels within which a layer edge snaps.
   constexpr double SNAP_DISTANCE = 20.0;

   // Canvas pixels beyond an outline's edge that its handles (8 pixels) and pen reach.
   constexpr int OUTLINE_MARGIN = 10;


   float coordinate(const ::point_type < float > & point, bool bY)
   {

      return bY ? point.y : point.x;

   }


   // One axis of the raster-edge snap: the first corner near 0 lands on 0, else the first
   // corner near the far edge lands on it.
   bool snap_axis_to_raster(const ::polygon_f32 & corners, bool bY, int iRasterSize, int & iPosition)
   {

      float fCorner = coordinate(corners[0], bY);

      for (auto & point : corners)
      {

         if (std::fabs(coordinate(point, bY)) < SNAP_DISTANCE)
         {

            iPosition = (int) (fCorner - coordinate(point, bY));

            return true;

         }

      }

      for (auto & point : corners)
      {

         if (std::fabs(coordinate(point, bY) - (float) iRasterSize) < SNAP_DISTANCE)
         {

            iPosition = (int) ((float) iRasterSize - (coordinate(point, bY) - fCorner));

            return true;

         }

      }

      return false;

   }


   // One axis of the snap to another layer: either edge onto either of its edges.
   bool snap_axis_to_layer(int & iPosition, int iSize, int iOther, int iOtherSize)
   {

      double d = iPosition;

      const int iaTarget[] = { iOther, iOther + iOtherSize, iOther - iSize, iOther + iOtherSize - iSize };

      const double daEdge[] = { d - iOther, d - ((double) iOther + iOtherSize), d + iSize - iOther, d + iSize - ((double) iOther + iOtherSize) };

      for (int i = 0; i < 4; i++)
      {

         if (std::fabs(daEdge[i]) < SNAP_DISTANCE)
         {

            iPosition = iaTarget[i];

            return true;

         }

      }

      return false;

   }


} // namespace


canvas_model::canvas_model(::Global * pglobal) :
   m_pglobal(pglobal),
   m_pointMouse{ INT_MIN, INT_MIN }
{

}


canvas_model::~canvas_model() = default;


::point_i32 canvas_model::get_position()
{

   return {};

}


void canvas_model::redraw_window()
{

}


void canvas_model::redraw_widget()
{

}


void canvas_model::redraw_rectangles(const ::std::vector < ::rectangle_i32 > &)
{

}


void canvas_model::select_layer(long long iIndex)
{

   if (auto pproject = get_project())
   {

      pproject->set_selected(iIndex);

   }

}


void canvas_model::reload_lists()
{

}


void canvas_model::update_amperes()
{

}


void canvas_model::set_cursor(int iKind)
{

}


bool canvas_model::in_place_edit_click(::connector * pconnector, bool bDown, unsigned char uFlag)
{

   return false;

}


::project * canvas_model::get_project() const
{

   return m_pglobal ? m_pglobal->m_pproject.m_p : nullptr;

}


::pointer < ::app_layer > canvas_model::get_current_layer() const
{

   auto pproject = get_project();

   return pproject ? pproject->get_selected_layer() : nullptr;

}


::pointer < ::boxes_layer > canvas_model::get_current_screen_layer() const
{

   auto pproject = get_project();

   return pproject ? pproject->get_selected_screen_layer() : nullptr;

}


::point_type < float > canvas_model::to_layer_local(const ::point_i32 & pointMouse, ::app_layer * player) const
{

   const auto pointPan = drawn_pan();

   float x = ((float) pointMouse.x - (float) pointPan.x) / m_fScale - (float) player->m_iOffsetX;

   float y = ((float) pointMouse.y - (float) pointPan.y) / m_fScale - (float) player->m_iOffsetY;

   float fDistance = std::sqrt(x * x + y * y);

   double dAngle = std::atan2((double) y, (double) x) - (double) player->m_fRotation;

   return { (float) (std::cos(dAngle) * fDistance), (float) (std::sin(dAngle) * fDistance) };

}


::point_type < float > canvas_model::to_layer_local(const ::point_i32 & pointMouse) const
{

   auto player = get_current_layer();

   return player ? to_layer_local(pointMouse, player) : ::point_type < float >{};

}


long long canvas_model::layer_at(const ::point_i32 & pointMouse) const
{

   auto pproject = get_project();

   if (!pproject)
   {

      return -1;

   }

   for (auto i = pproject->m_layera.get_count() - 1; i >= 0; i--)
   {

      auto player = pproject->m_layera[i];

      if (!player || player->m_bHidden)
      {

         continue;

      }

      auto point = to_layer_local(pointMouse, player);

      if (point.x >= 0.0f && point.x <= (float) player->get_width() && point.y >= 0.0f && point.y <= (float) player->get_height())
      {

         return i;

      }

   }

   return -1;

}


::size_i32 canvas_model::get_preferred_size() const
{

   auto pproject = get_project();

   if (!pproject)
   {

      return {};

   }

   return { pproject->output_width(), pproject->output_height() };

}


::rectangle_type < double > canvas_model::raster_label_rectangle()
{

   auto pproject = get_project();

   if (!pproject)
   {

      return {};

   }

   auto & rect = pproject->m_rectLabel;

   auto point = get_position();

   double dLeft = rect.x * (double) m_fScale + point.x;

   double dTop = rect.y * (double) m_fScale + point.y;

   return { dLeft, dTop, dLeft + rect.width * (double) m_fScale, dTop + rect.height * (double) m_fScale };

}


bool canvas_model::is_over_raster_label(const ::point_i32 & pointMouse)
{

   auto pproject = get_project();

   if (!pproject || !pproject->m_bRasterLabel)
   {

      return false;

   }

   auto rect = raster_label_rectangle();

   auto point = get_position();

   const auto pointPan = drawn_pan();

   double x = (double) pointMouse.x + point.x - pointPan.x;

   double y = (double) pointMouse.y + point.y - pointPan.y;

   return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;

}


void canvas_model::snap_position(int & x, int & y)
{

   auto player = get_current_layer();

   if (!player)
   {

      return;

   }

   bool bSnappedX = false;

   bool bSnappedY = false;

   snap_to_raster_edges(player, x, y, bSnappedX, bSnappedY);

   for (auto & playerOther : get_project()->m_layera)
   {

      if (bSnappedX && bSnappedY)
      {

         return;

      }

      if (playerOther == player)
      {

         trace_debug() << "ignored itself";

         continue;

      }

      snap_to_layer(player, playerOther, x, y, bSnappedX, bSnappedY);

   }

}


void canvas_model::moved_position(::app_layer * player, int & x, int & y)
{

   x = (int) ((float) player->m_iOffsetX - (float) m_pointMoveDelta.x / m_fScale);

   y = (int) ((float) player->m_iOffsetY - (float) m_pointMoveDelta.y / m_fScale);

   snap_position(x, y);

}


void canvas_model::snap_to_raster_edges(::app_layer * player, int & x, int & y, bool & bSnappedX, bool & bSnappedY) const
{

   auto corners = player->get_outline_at((float) x, (float) y);

   auto pproject = get_project();

   bSnappedX = bSnappedX || snap_axis_to_raster(corners, false, pproject->output_width(), x);

   bSnappedY = bSnappedY || snap_axis_to_raster(corners, true, pproject->output_height(), y);

}


void canvas_model::snap_to_layer(::app_layer * player, ::app_layer * playerOther, int & x, int & y, bool & bSnappedX, bool & bSnappedY) const
{

   bSnappedX = bSnappedX || snap_axis_to_layer(x, player->get_width(), playerOther->m_iOffsetX, playerOther->get_width());

   bSnappedY = bSnappedY || snap_axis_to_layer(y, player->get_height(), playerOther->m_iOffsetY, playerOther->get_height());

}


::point_type < float > canvas_model::map_to_widget(const ::point_type < float > & point)
{

   auto player = get_current_layer();

   float x = player ? (float) player->m_iOffsetX : 0.0f;

   float y = player ? (float) player->m_iOffsetY : 0.0f;

   const auto pointPan = drawn_pan();

   // The marker's rectangle is not turned with its layer: the editor opens unturned.
   return { (std::trunc(point.x) + x) * m_fScale + (float) pointPan.x, (std::trunc(point.y) + y) * m_fScale + (float) pointPan.y };

}


::point_type < float > canvas_model::map_from_widget(const ::point_type < float > & point)
{

   return to_layer_local({ (int) point.x, (int) point.y });

}


void canvas_model::map_in_place_edit_rectangle(::rectangle_type < float > & rectangleOut, const ::rectangle_type < float > & rectangle, ::nanoui::in_place_edit * pedit)
{

   auto pointTopLeft = map_to_widget({ rectangle.left, rectangle.top });

   auto pointBottomRight = map_to_widget({ rectangle.right, rectangle.bottom });

   rectangleOut = { pointTopLeft.x, pointTopLeft.y, pointBottomRight.x, pointBottomRight.y };

}


::point_type < float > canvas_model::map_in_place_edit_point(const ::point_type < float > & point, ::nanoui::in_place_edit * pedit)
{

   return map_from_widget(point);

}


::pointer < ::connector > canvas_model::connector_at(const ::point_i32 & pointMouse)
{

   auto player = get_current_screen_layer();

   if (!player)
   {

      return {};

   }

   return player->connector_at({ (float) pointMouse.x, (float) pointMouse.y }, this);

}


void canvas_model::on_in_place_edit_none()
{

   auto player = get_current_screen_layer();

   if (!player)
   {

      return;

   }

   player->create_connector_lists();

   bool bEnded = false;

   for (auto plist : { player->m_pconnectorsP.m_p, player->m_pconnectorsR.m_p, player->m_pconnectorsS.m_p })
   {

      for (auto & pitem : *plist)
      {

         if (pitem && pitem->end_edit())
         {

            bEnded = true;

         }

      }

   }

   if (bEnded)
   {

      player->set_changed();

   }

}


void canvas_model::clamp_zoom()
{

   m_fZoom = std::clamp(m_fZoom, 0.25f, 1.0f);

}


void canvas_model::take_drawn_scale()
{

   clamp_zoom();

   m_fScale = m_bLive ? 1.0f : m_fZoom;

}


::point_i32 canvas_model::drawn_pan() const
{

   return m_bLive ? ::point_i32{} : m_pointPan;

}


::canvas_frame_placement canvas_model::place_frame(bool bFrameImage)
{

   ::canvas_frame_placement placement;

   placement.m_pointTranslation = drawn_pan();

   auto pproject = get_project();

   if (!bFrameImage || !pproject)
   {

      return placement;

   }

   take_drawn_scale();

   auto point = get_position();

   float x = (float) point.x;

   float y = (float) point.y;

   float w = (float) pproject->output_width();

   float h = (float) pproject->output_height();

   placement.m_bBorder = !m_bLive;

   if (placement.m_bBorder)
   {

      placement.m_rectangleBorder = { x, y, x + (w - 1.0f) * m_fScale, y + (h - 1.0f) * m_fScale };

   }

   placement.m_bFrame = true;

   placement.m_rectangleFrame = { x, y, x + w * m_fScale, y + h * m_fScale };

   return placement;

}


::snake * canvas_model::custom_path_hover_snake()
{

   auto player = get_current_screen_layer();

   if (!player)
   {

      return nullptr;

   }

   if (player->m_descriptionData.m_bCustomPath)
   {

      return &player->m_snakeData;

   }

   if (player->m_descriptionPower.m_bCustomPath)
   {

      return &player->m_snakePower;

   }

   return nullptr;

}


bool canvas_model::hover_cabinet_rectangle(::rectangle_type < float > & rectangle)
{

   auto psnake = custom_path_hover_snake();

   if (!psnake)
   {

      return false;

   }

   take_drawn_scale();

   if (!is_mouse_over())
   {

      return false;

   }

   auto player = psnake->m_player;

   float fLayerX = (float) player->m_iOffsetX * m_fScale;

   float fLayerY = (float) player->m_iOffsetY * m_fScale;

   const auto pointPan = drawn_pan();

   float hx = (float) m_pointMouse.x - (float) pointPan.x - fLayerX;

   float hy = (float) m_pointMouse.y - (float) pointPan.y - fLayerY;

   // Any cabinet of the layer, not only those already on the path: the frame shows which one
   // a click adds.
   unsigned int uKey = 0;

   if (!player->cabinet_at(hx / m_fScale, hy / m_fScale, uKey))
   {

      return false;

   }

   auto point = get_position();

   auto rect = cabinet_canvas_rectangle(player, (int) (uKey >> 16), (int) (uKey & 0xFFFF));

   float x = (float) point.x + fLayerX;

   float y = (float) point.y + fLayerY;

   rectangle = { x + rect.left, y + rect.top, x + rect.right, y + rect.bottom };

   return true;

}


bool canvas_model::is_mouse_over() const
{

   return m_pointMouse != ::point_i32{ INT_MIN, INT_MIN };

}


::rectangle_type < float > canvas_model::cabinet_canvas_rectangle(::boxes_layer * player, int iColumn, int iRow) const
{

   auto axisX = grid_axis::columns_of(*player);

   auto axisY = grid_axis::rows_of(*player);

   axisX.m_fStep *= m_fScale;

   axisY.m_fStep *= m_fScale;

   return { axisX.start(iColumn), axisY.start(iRow), axisX.end(iColumn), axisY.end(iRow) };

}


bool canvas_model::new_port_cabinet_rectangle(::snake * psnake, ::rectangle_type < float > & rectangle) const
{

   auto & paths = psnake->m_pdescription->m_customPaths;

   if (paths.empty() || paths.back().size() != 1)
   {

      return false;

   }

   unsigned int uKey = paths.back().front();

   rectangle = cabinet_canvas_rectangle(psnake->m_player, (int) (uKey >> 16), (int) (uKey & 0xffff));

   return true;

}


::enum_canvas_overlay canvas_model::current_overlay()
{

   if (m_bLabelHover || is_point_set(m_pointLabelAnchor))
   {

      return e_canvas_overlay_raster_label;

   }

   auto player = get_current_layer();

   if (!player)
   {

      return e_canvas_overlay_none;

   }

   if (m_bBandActive)
   {

      return e_canvas_overlay_band;

   }

   auto uKeys = m_pglobal->m_uKeysDown;

   int iType = player->get_type();

   if ((iType == e_layer_type_picture && (uKeys & e_key_word_control)) || (iType == e_layer_type_screen && (uKeys & e_key_word_shift)))
   {

      return e_canvas_overlay_outline;

   }

   return e_canvas_overlay_none;

}


::rectangle_i32 canvas_model::band_rectangle()
{

   auto player = get_current_layer();

   if (!player)
   {

      return {};

   }

   auto point = get_position();

   float x = (float) player->m_iOffsetX;

   float y = (float) player->m_iOffsetY;

   int iLeft = (int) ((x + (float) std::min(m_pointBandStart.x, m_pointBandEnd.x)) * m_fScale);

   int iTop = (int) ((y + (float) std::min(m_pointBandStart.y, m_pointBandEnd.y)) * m_fScale);

   int iRight = (int) ((x + (float) std::max(m_pointBandStart.x, m_pointBandEnd.x)) * m_fScale);

   int iBottom = (int) ((y + (float) std::max(m_pointBandStart.y, m_pointBandEnd.y)) * m_fScale);

   return { iLeft + point.x, iTop + point.y, iRight + point.x, iBottom + point.y };

}


::canvas_outline canvas_model::layer_outline()
{

   auto outline = dragged_outline();

   return outline;

}


::std::vector < ::rectangle_i32 > canvas_model::outline_rectangles()
{

   if (!get_current_layer())
   {

      return {};

   }

   const auto outline = dragged_outline();

   const ::point_i32 pointTranslation = drawn_pan();

   const float x = (float) pointTranslation.x + outline.m_fLeft;

   const float y = (float) pointTranslation.y + outline.m_fTop;

   const float w = outline.m_fWidth;

   const float h = outline.m_fHeight;

   auto margined = [](float fLeft, float fTop, float fRight, float fBottom) -> ::rectangle_i32
   {

      return { (int) std::floor(fLeft) - OUTLINE_MARGIN, (int) std::floor(fTop) - OUTLINE_MARGIN, (int) std::ceil(fRight) + OUTLINE_MARGIN, (int) std::ceil(fBottom) + OUTLINE_MARGIN };

   };

   if (outline.m_fRotation == 0.0f)
   {

      return { margined(x, y, x + w, y), margined(x, y + h, x + w, y + h), margined(x, y, x, y + h), margined(x + w, y, x + w, y + h) };

   }

   // Turned about its top left corner, as the canvas draws it.
   const float c = std::cos(outline.m_fRotation);

   const float s = std::sin(outline.m_fRotation);

   const float xa[] = { 0.0f, w * c, w * c - h * s, -h * s };

   const float ya[] = { 0.0f, w * s, w * s + h * c, h * c };

   return { margined(x + *std::min_element(xa, xa + 4), y + *std::min_element(ya, ya + 4), x + *std::max_element(xa, xa + 4), y + *std::max_element(ya, ya + 4)) };

}


::canvas_outline canvas_model::dragged_outline()
{

   auto player = get_current_layer();

   if (!player)
   {

      return {};

   }

   float x = (float) player->m_iOffsetX;

   float y = (float) player->m_iOffsetY;

   ::canvas_outline outline{ x * m_fScale, y * m_fScale, (float) player->get_width() * m_fScale, (float) player->get_height() * m_fScale, player->m_fRotation };

   if (is_point_set(m_pointMoveDelta))
   {

      int xSnapped;

      int ySnapped;

      moved_position(player, xSnapped, ySnapped);

      outline.m_fTop -= (float) (int) ((y - (float) ySnapped) * m_fScale);

      outline.m_fLeft -= (float) (int) ((x - (float) xSnapped) * m_fScale);

   }
   else if (m_iResizeEdge != e_resize_edge_none && is_point_set(m_pointResizeDelta))
   {

      float dx = (float) m_pointResizeDelta.x;

      float dy = (float) m_pointResizeDelta.y;

      switch (m_iResizeEdge)
      {
      case e_resize_edge_top: outline.m_fHeight += dy; outline.m_fTop -= dy; break;
      case e_resize_edge_bottom: outline.m_fHeight -= dy; break;
      case e_resize_edge_left: outline.m_fLeft -= dx; outline.m_fWidth += dx; break;
      default: outline.m_fWidth -= dx; break;
      }

   }

   m_rectResizePreview = { (int) outline.m_fLeft, (int) outline.m_fTop, (int) outline.m_fWidth, (int) outline.m_fHeight };

   return outline;

}
