#include "led_design/canvas/canvas_model.h"
#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/connector.h"

#include "../frame_lock_holder.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>


namespace
{


   // A canvas whose window, main screen and power window are counters.
   class recording_canvas :
      public ::canvas_model
   {
   public:


      int m_iRedraws = 0;
      std::vector < ::rectangle_i32 > m_rectanglesRedrawn;
      int m_iReloads = 0;
      int m_iAmperes = 0;
      std::vector < long long > m_iaSelected;


      using ::canvas_model::canvas_model;


      void redraw_window() override { m_iRedraws++; }
      void redraw_rectangles(const std::vector < ::rectangle_i32 > & rectangles) override { m_rectanglesRedrawn.insert(m_rectanglesRedrawn.end(), rectangles.begin(), rectangles.end()); }
      void reload_lists() override { m_iReloads++; }
      void update_amperes() override { m_iAmperes++; }

      void select_layer(long long iIndex) override
      {

         m_iaSelected.push_back(iIndex);

         ::canvas_model::select_layer(iIndex);

      }


   };


   // The default raster (1920 by 1080) with the canvas over it at zoom 0.5 and pan (280, 0):
   // raster point r is at canvas point (280 + r.x / 2, r.y / 2).
   class canvas_design
   {
   public:


      led_design_test::design m_design;
      ::pointer < recording_canvas > m_pcanvas = ::pointer < recording_canvas >::adopt(new recording_canvas(m_design.m_pglobal));


      canvas_design()
      {

         m_design.m_pglobal->m_pproject = m_design.m_pproject;

         m_design.m_pproject->m_layera.clear();

         m_design.m_pglobal->m_bAutoSelect = false;

         m_pcanvas->m_fZoom = 0.5f;

         m_pcanvas->place_frame(true);

      }


      ~canvas_design()
      {

         m_design.m_pglobal->m_pproject.release();

      }


      // An 8 by 5 screen of 128 pixel cabinets (1024 by 640) at the offset, first and current.
      ::pointer < ::boxes_layer > add_screen(int x, int y)
      {

         auto player = m_design.m_pproject->add_screen_layer();

         player->m_iOffsetX = x;

         player->m_iOffsetY = y;

         select_newest();

         return player;

      }


      ::pointer < ::image_layer > add_picture(int x, int y, int w, int h)
      {

         auto player = m_design.m_pproject->add_image_layer();

         player->m_bKeepAspectRatio = false;

         player->set_width(w);

         player->set_height(h);

         player->m_iOffsetX = x;

         player->m_iOffsetY = y;

         select_newest();

         return player;

      }


      // New layers go in front of the list.
      void select_newest()
      {

         m_design.m_pproject->set_selected(0);

      }


      // The canvas point over raster point (x, y).
      static ::point_i32 at(int x, int y) { return { 280 + x / 2, y / 2 }; }


      void drag(const ::point_i32 & pointFrom, const ::point_i32 & pointTo, unsigned long long uKeys, bool bDrawFrame = false)
      {

         m_pcanvas->on_mouse_button(pointFrom, 1, true, 0, uKeys);

         m_pcanvas->on_mouse_motion(pointTo, { pointTo.x - pointFrom.x, pointTo.y - pointFrom.y }, uKeys);

         if (bDrawFrame)
         {

            m_design.m_pglobal->m_uKeysDown = uKeys;

            m_pcanvas->layer_outline();

         }

         m_pcanvas->on_mouse_button(pointTo, 1, false, 0, uKeys);

      }


   };


   unsigned int cabinet(int iColumn, int iRow)
   {

      return ((unsigned int) iColumn << 16) | (unsigned int) iRow;

   }


} // namespace


TEST(CanvasModel, TheZoomIsClampedOnlyWhereAFrameIsDrawn)
{

   canvas_design d;

   struct case_t { float zoom; bool frame; bool live; float zoomAfter; float scale; bool border; };

   const case_t cases[] =
   {
      { 1.3f, true, false, 1.0f, 1.0f, true },
      { 0.1f, true, false, 0.25f, 0.25f, true },
      { 0.5f, true, false, 0.5f, 0.5f, true },
      { 1.3f, false, false, 1.3f, 0.75f, false },
      { 0.5f, true, true, 0.5f, 1.0f, false },
   };

   for (const auto & c : cases)
   {

      d.m_pcanvas->m_bLive = c.live;

      d.m_pcanvas->m_fZoom = c.zoom;

      d.m_pcanvas->m_fScale = 0.75f;

      auto placement = d.m_pcanvas->place_frame(c.frame);

      EXPECT_EQ(d.m_pcanvas->m_fZoom, c.zoomAfter) << c.zoom;

      EXPECT_EQ(d.m_pcanvas->m_fScale, c.scale) << c.zoom;

      EXPECT_EQ(placement.m_bBorder, c.border) << c.zoom;

      EXPECT_EQ(placement.m_bFrame, c.frame) << c.zoom;

      EXPECT_EQ(placement.m_pointTranslation, (c.live ? ::point_i32{} : ::point_i32{ 280, 0 })) << c.zoom;

   }

   d.m_pcanvas->m_bLive = false;

   d.m_pcanvas->m_fZoom = 0.5f;

   auto placement = d.m_pcanvas->place_frame(true);

   EXPECT_EQ(placement.m_rectangleBorder.right, 959.5f);

   EXPECT_EQ(placement.m_rectangleFrame.bottom, 540.0f);

   // Wheel steps are not clamped until the next frame.
   EXPECT_TRUE(d.m_pcanvas->on_scroll(80.0f)) << "the wheel is the canvas's";

   EXPECT_FLOAT_EQ(d.m_pcanvas->m_fZoom, 1.3f);

}


TEST(CanvasModel, AShiftDragMovesTheLayerByTheScaledTravel)
{

   canvas_design d;

   auto player = d.add_screen(300, 300);

   // 10 canvas pixels right at scale 0.5.
   d.drag(d.at(400, 400), { d.at(400, 400).x + 10, d.at(400, 400).y }, e_key_word_shift);

   EXPECT_EQ(player->m_iOffsetX, 320);

   EXPECT_EQ(player->m_iOffsetY, 300);

   EXPECT_TRUE(player->m_bChanged);

   EXPECT_EQ(d.m_pcanvas->m_iReloads, 1);

   EXPECT_FALSE(is_point_set(d.m_pcanvas->m_pointMoveDelta));

   // A logo, moved by a Control-drag, is stored at once in the data folder when dropped.
   led_design_test::temporary_folder folder("led_design_canvas_logo");

   d.m_design.m_pglobal->set_data_folder(::file::path(folder.path_text("")));

   auto plogo = d.add_picture(1500, 700, 300, 200);

   plogo->m_bLogo = true;

   d.drag(d.at(1600, 800), { d.at(1600, 800).x + 10, d.at(1600, 800).y }, e_key_word_control);

   EXPECT_EQ(plogo->m_iOffsetX, 1520);

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "logo.data"));

   // A plain drag pans instead and leaves the layer.
   d.drag({ 500, 200 }, { 520, 190 }, 0);

   EXPECT_EQ(player->m_iOffsetX, 320);

   EXPECT_EQ(d.m_pcanvas->m_pointPan, (::point_i32{ 300, -10 }));

}


// A step of a Shift-drag moves only the outline: the strips along its edges where it was and
// where it is are drawn again, nothing else of the window.
TEST(CanvasModel, AMoveStepRedrawsTheOutlinesOldAndNewEdgesOnly)
{

   canvas_design d;

   // 1024 by 640 at raster (300, 300): canvas (430, 150), 512 by 320 at zoom 0.5.
   d.add_screen(300, 300);

   d.m_pcanvas->on_mouse_button(d.at(400, 400), 1, true, 0, e_key_word_shift);

   const int iRedraws = d.m_pcanvas->m_iRedraws;

   // 10 canvas pixels right: 20 raster pixels, no edge near enough to snap to.
   d.m_pcanvas->on_mouse_motion({ d.at(400, 400).x + 10, d.at(400, 400).y }, { 10, 0 }, e_key_word_shift);

   EXPECT_EQ(d.m_pcanvas->m_iRedraws, iRedraws) << "no whole-window redraw";

   const std::vector < ::rectangle_i32 > rectanglesExpected =
   {
      { 420, 140, 952, 160 }, { 420, 460, 952, 480 }, { 420, 140, 440, 480 }, { 932, 140, 952, 480 },
      { 430, 140, 962, 160 }, { 430, 460, 962, 480 }, { 430, 140, 450, 480 }, { 942, 140, 962, 480 },
   };

   EXPECT_EQ(d.m_pcanvas->m_rectanglesRedrawn, rectanglesExpected);

   // A turned outline: the bounds of its turned corners (a quarter turn about its top left).
   d.m_pcanvas->m_rectanglesRedrawn.clear();

   d.m_design.m_pproject->get_selected_layer()->m_fRotation = (float) (3.141592653589793 / 2.0);

   d.m_pcanvas->on_mouse_motion({ d.at(400, 400).x + 20, d.at(400, 400).y }, { 10, 0 }, e_key_word_shift);

   ASSERT_EQ(d.m_pcanvas->m_rectanglesRedrawn.size(), 2u);

   const ::rectangle_i32 rectanglesTurned[] = { { 440 - 320 - 10, 140, 440 + 10, 150 + 512 + 10 }, { 450 - 320 - 10, 140, 450 + 10, 150 + 512 + 10 } };

   for (int i = 0; i < 2; i++)
   {

      const auto & rectangle = d.m_pcanvas->m_rectanglesRedrawn[(size_t) i];

      const auto & rectangleExpected = rectanglesTurned[i];

      // Single precision turns leave a pixel either way.
      EXPECT_NEAR(rectangle.left, rectangleExpected.left, 1) << i;
      EXPECT_NEAR(rectangle.top, rectangleExpected.top, 1) << i;
      EXPECT_NEAR(rectangle.right, rectangleExpected.right, 1) << i;
      EXPECT_NEAR(rectangle.bottom, rectangleExpected.bottom, 1) << i;

   }

   d.m_pcanvas->on_mouse_button(d.at(400, 400), 1, false, 0, e_key_word_shift);

}


TEST(CanvasModel, LayerEdgesSnapWithinTwentyRasterPixels)
{

   canvas_design d;

   // Listed after the others, near where they and the raster's far edges snap the dragged
   // layer: each axis snaps once, at the first match.
   d.add_screen(880, 510);

   d.add_screen(0, 0)->m_iOffsetY = 500;

   auto player = d.add_screen(500, 300);

   // A layer too far to snap to, looked at first, leaves the near one its turn.
   d.add_screen(3000, 3000);

   d.m_design.m_pproject->set_selected(1);

   ASSERT_EQ(d.m_design.m_pproject->get_selected_layer(), player);

   struct case_t { int x; int y; int snappedX; int snappedY; };

   const case_t cases[] =
   {
      { 19, 300, 0, 300 },
      { 20, 300, 20, 300 },
      { -19, 300, 0, 300 },
      { 1920 - 1024 + 19, 300, 1920 - 1024, 300 },
      // Onto the other layer's right edge, then its top.
      { 1040, 300, 1024, 300 },
      { 600, 485, 600, 500 },
      // The bottom edge (640 down) onto the raster's.
      { 600, 1080 - 640 - 15, 600, 1080 - 640 },
   };

   for (const auto & c : cases)
   {

      int x = c.x;

      int y = c.y;

      d.m_pcanvas->snap_position(x, y);

      EXPECT_EQ(x, c.snappedX) << c.x << ", " << c.y;

      EXPECT_EQ(y, c.snappedY) << c.x << ", " << c.y;

   }

   // Dropped 19 pixels from the raster's left edge.
   player->m_iOffsetX = 499;

   d.drag(d.at(800, 400), { d.at(800, 400).x - 240, d.at(800, 400).y }, e_key_word_shift);

   EXPECT_EQ(player->m_iOffsetX, 0);

}


TEST(CanvasModel, ControlClickBandsExcludeOrIncludeWhatTheyCover)
{

   canvas_design d;

   auto player = d.add_screen(0, 0);

   player->m_setExcludeBoxes.add(cabinet(0, 0));

   // Control-click on the excluded cabinet re-includes it; the band re-includes what it spans.
   player->m_setExcludeBoxes.add(cabinet(2, 1));

   d.drag(d.at(60, 60), d.at(300, 200), e_key_word_control);

   EXPECT_TRUE(player->m_setExcludeBoxes.is_empty());

   EXPECT_FALSE(d.m_pcanvas->m_bBandActive);

   EXPECT_EQ(d.m_pcanvas->m_iAmperes, 2);

   // Away from every cabinet (left of the layer) the band excludes.
   player->m_iOffsetX = 100;

   d.drag(d.at(40, 60), d.at(360, 60), e_key_word_control);

   ::cabinet_key_set setExpected;

   setExpected.add(cabinet(0, 0));

   setExpected.add(cabinet(1, 0));

   setExpected.add(cabinet(2, 0));

   EXPECT_TRUE(player->m_setExcludeBoxes == setExpected) << player->m_setExcludeBoxes.get_count();

   // The band is drawn from its first press.
   const int iRedraws = d.m_pcanvas->m_iRedraws;

   d.m_pcanvas->on_mouse_button(d.at(40, 60), 1, true, 0, e_key_word_control);

   EXPECT_TRUE(d.m_pcanvas->m_bBandActive);

   EXPECT_EQ(d.m_pcanvas->m_iRedraws, iRedraws + 1);

   d.m_pcanvas->on_mouse_button(d.at(40, 60), 1, false, 0, e_key_word_control);

   // A band whose layer stopped being the current one on its way ends and changes nothing.
   d.m_pcanvas->on_mouse_button(d.at(40, 60), 1, true, 0, e_key_word_control);

   d.m_pcanvas->on_mouse_motion(d.at(360, 200), { 320, 140 }, e_key_word_control);

   d.m_design.m_pproject->set_selected(-1);

   d.m_pcanvas->on_mouse_button(d.at(360, 200), 1, false, 0, e_key_word_control);

   EXPECT_FALSE(d.m_pcanvas->m_bBandActive);

   EXPECT_TRUE(player->m_setExcludeBoxes == setExpected);

   // What the band excluded is saved with the layer and read back.
   auto pcopy = d.m_design.m_pproject->create_layer(e_layer_type_screen);

   pcopy->load_text(player->as_text());

   EXPECT_TRUE(::pointer < ::boxes_layer >(pcopy)->m_setExcludeBoxes == setExpected);

}


TEST(CanvasModel, AutoSelectOnlySelectsAndTheNextClickDrags)
{

   canvas_design d;

   d.m_design.m_pglobal->m_bAutoSelect = true;

   auto pfirst = d.add_screen(0, 0);

   d.add_picture(1200, 600, 400, 200)->m_bHidden = true;

   auto psecond = d.add_screen(1100, 0);

   // The list is second, picture, first; the last listed is on top, a hidden one passed over.
   EXPECT_EQ(d.m_pcanvas->layer_at(d.at(1300, 650)), -1);

   EXPECT_EQ(d.m_pcanvas->layer_at(d.at(1000, 100)), 2);

   EXPECT_EQ(d.m_pcanvas->layer_at(d.at(1100, 100)), 0);

   d.m_pcanvas->on_mouse_button(d.at(100, 100), 1, true, 0, e_key_word_shift);

   EXPECT_EQ(d.m_pcanvas->m_iaSelected, (std::vector < long long >{ 2 }));

   EXPECT_FALSE(is_point_set(d.m_pcanvas->m_pointMoveDelta));

   d.m_pcanvas->on_mouse_button(d.at(100, 100), 1, false, 0, e_key_word_shift);

   d.drag(d.at(100, 100), d.at(140, 100), e_key_word_shift);

   EXPECT_EQ(pfirst->m_iOffsetX, 40);

   EXPECT_EQ(psecond->m_iOffsetX, 1100);

   // Moved over with Shift held, only another layer is selected: not the current one, nor
   // where no layer lies.
   for (auto point : { d.at(1300, 650), d.at(100, 100), d.at(1300, 100) })
   {

      d.m_pcanvas->on_mouse_motion(point, { 0, 0 }, e_key_word_shift);

   }

   EXPECT_EQ(d.m_pcanvas->m_iaSelected, (std::vector < long long >{ 2, 0 }));

   // A press selects the first listed layer too.
   d.m_design.m_pproject->set_selected(2);

   d.m_pcanvas->on_mouse_button(d.at(1300, 100), 1, true, 0, 0);

   d.m_pcanvas->on_mouse_button(d.at(1300, 100), 1, false, 0, 0);

   EXPECT_EQ(d.m_pcanvas->m_iaSelected, (std::vector < long long >{ 2, 0, 0 }));

}


TEST(CanvasModel, APictureResizeAppliesOnlyWhatAFrameDrew)
{

   canvas_design d;

   auto player = d.add_picture(400, 200, 400, 200);

   // The right edge's handle, dragged 20 canvas pixels right, with no frame drawn.
   d.drag(d.at(800, 300), d.at(840, 300), e_key_word_control);

   EXPECT_EQ(player->get_width(), 400);

   EXPECT_EQ(d.m_pcanvas->m_iResizeEdge, e_resize_edge_none);

   EXPECT_TRUE(d.m_pcanvas->m_rectResizePreview.is_zero());

   d.drag(d.at(800, 300), d.at(840, 300), e_key_word_control, true);

   EXPECT_EQ(player->get_width(), 440);

   EXPECT_EQ(player->get_height(), 200);

   EXPECT_EQ(player->m_iOffsetX, 400);

   // Keeping its ratio, a top edge sets only the height (the width follows the ratio).
   player->set_picture_size(2, 1);

   player->m_bKeepAspectRatio = true;

   d.drag(d.at(620, 200), d.at(620, 160), e_key_word_control, true);

   EXPECT_EQ(player->get_height(), 240);

   EXPECT_EQ(player->m_iOffsetY, 160);

   EXPECT_EQ(player->get_width(), 480);

   // Letting Control go cancels the resize; the release applies nothing, nor does the next
   // resize released before a frame.
   d.m_pcanvas->on_mouse_button(d.at(640, 160), 1, true, 0, e_key_word_control);

   d.m_pcanvas->on_mouse_motion(d.at(640, 120), { 0, -20 }, e_key_word_control);

   d.m_pcanvas->layer_outline();

   d.m_pcanvas->cancel_drag_for_released_keys(e_key_word_shift);

   EXPECT_EQ(d.m_pcanvas->m_iResizeEdge, e_resize_edge_top);

   d.m_pcanvas->cancel_drag_for_released_keys(e_key_word_control);

   d.m_pcanvas->on_mouse_button(d.at(640, 120), 1, false, 0, 0);

   d.drag(d.at(640, 160), d.at(640, 120), e_key_word_control);

   EXPECT_EQ(player->get_height(), 240);

   EXPECT_EQ(player->m_iOffsetY, 160);

   // Control inside the picture moves it.
   d.drag(d.at(600, 300), d.at(700, 300), e_key_word_control);

   EXPECT_EQ(player->m_iOffsetX, 500);

   // The release of a resize draws the outline where it ends.
   d.m_pcanvas->on_mouse_button(d.at(740, 160), 1, true, 0, e_key_word_control);

   ASSERT_EQ(d.m_pcanvas->m_iResizeEdge, e_resize_edge_top);

   const int iRedraws = d.m_pcanvas->m_iRedraws;

   d.m_pcanvas->on_mouse_button(d.at(740, 160), 1, false, 0, e_key_word_control);

   EXPECT_EQ(d.m_pcanvas->m_iRedraws, iRedraws + 1);

   // Dragged past the opposite edge, the picture is left without width (the ratio takes the
   // height with it), not with a negative one, which a project read back takes for none.
   d.drag(d.at(980, 280), d.at(200, 280), e_key_word_control, true);

   EXPECT_EQ(player->get_width(), 0);

   EXPECT_EQ(player->get_height(), 0);

   EXPECT_EQ(player->m_iOffsetX, 500);

   auto pcopy = d.m_design.m_pproject->create_layer(e_layer_type_picture);

   pcopy->load_text(player->as_text());

   EXPECT_EQ(pcopy->get_width(), 0) << "read back as it was saved";

}


TEST(CanvasModel, PlainClicksDrawTheEditedCustomPath)
{

   canvas_design d;

   auto player = d.add_screen(0, 0);

   auto click = [&](int x, int y, int iButton)
   {

      d.m_pcanvas->on_mouse_button(d.at(x, y), iButton, true, 0, 0);

      d.m_pcanvas->on_mouse_button(d.at(x, y), iButton, false, 0, 0);

   };

   click(60, 60, 1);

   EXPECT_TRUE(player->m_descriptionData.m_customPaths.empty());

   player->m_descriptionData.m_bCustomPath = 1;

   click(60, 60, 1);

   click(200, 60, 1);

   click(300, 60, 1);

   click(200, 60, 2);

   EXPECT_EQ(player->m_descriptionData.m_customPaths, (std::vector < ::cabinet_path >{ { cabinet(0, 0) } }));

   // With the power path as the target, the power path's switch decides.
   player->m_bEditDataPath = false;

   click(60, 200, 1);

   EXPECT_TRUE(player->m_descriptionPower.m_customPaths.empty());

   player->m_descriptionPower.m_bCustomPath = 1;

   click(60, 200, 1);

   EXPECT_EQ(player->m_descriptionPower.m_customPaths, (std::vector < ::cabinet_path >{ { cabinet(0, 1) } }));

}


TEST(CanvasModel, TheCabinetHighlightFollowsTheMouseUntilItLeaves)
{

   canvas_design d;

   auto player = d.add_screen(100, 0);

   player->m_iHalfColumns = e_half_first_column;

   ::rectangle_type < float > rectangle;

   EXPECT_FALSE(d.m_pcanvas->hover_cabinet_rectangle(rectangle));

   player->m_descriptionData.m_bCustomPath = 1;

   player->m_descriptionData.m_customPaths = { { cabinet(0, 0), cabinet(1, 0) } };

   player->m_descriptionData.generate_path(player->m_snakeData);

   d.m_pcanvas->on_mouse_motion(d.at(100 + 100, 10), {}, 0);

   ASSERT_TRUE(d.m_pcanvas->hover_cabinet_rectangle(rectangle));

   // The second column starts half a cabinet in: (128 - 64) / 2 canvas pixels past the layer.
   EXPECT_EQ(rectangle.left, 50.0f + 32.0f);

   EXPECT_EQ(rectangle.right, 50.0f + 96.0f);

   EXPECT_EQ(rectangle.bottom, 64.0f);

   // A cabinet the path does not reach yet is framed as well: the one a click adds.
   d.m_pcanvas->on_mouse_motion(d.at(100 + 300, 150), {}, 0);

   ASSERT_TRUE(d.m_pcanvas->hover_cabinet_rectangle(rectangle));

   EXPECT_EQ(rectangle.left, 50.0f + 96.0f);

   EXPECT_EQ(rectangle.top, 64.0f);

   // Beside the layer no cabinet is framed.
   d.m_pcanvas->on_mouse_motion(d.at(50, 10), {}, 0);

   EXPECT_FALSE(d.m_pcanvas->hover_cabinet_rectangle(rectangle));

   d.m_pcanvas->on_mouse_enter(false);

   EXPECT_FALSE(d.m_pcanvas->hover_cabinet_rectangle(rectangle));

   // The port-start marker shows only while the last port holds one cabinet.
   EXPECT_FALSE(d.m_pcanvas->new_port_cabinet_rectangle(&player->m_snakeData, rectangle));

   player->m_descriptionData.m_customPaths.push_back({ cabinet(2, 1) });

   ASSERT_TRUE(d.m_pcanvas->new_port_cabinet_rectangle(&player->m_snakeData, rectangle));

   EXPECT_EQ(rectangle.left, 96.0f);

   EXPECT_EQ(rectangle.top, 64.0f);

}


TEST(CanvasModel, TheRasterLabelIsDraggedInRasterPixels)
{

   canvas_design d;

   d.add_screen(0, 0);

   auto pproject = d.m_design.m_pproject;

   pproject->m_bRasterLabel = true;

   pproject->m_rectLabel = { 100, 100, 200, 40 };

   d.m_pcanvas->on_mouse_motion(d.at(150, 110), {}, 0);

   EXPECT_TRUE(d.m_pcanvas->m_bLabelHover);

   EXPECT_EQ(d.m_pcanvas->current_overlay(), e_canvas_overlay_raster_label);

   d.m_design.m_pglobal->take_project_changed();

   d.drag(d.at(150, 110), d.at(250, 90), 0);

   EXPECT_TRUE(d.m_design.m_pglobal->take_project_changed()) << "the frame that shows the label is built again";

   EXPECT_EQ(pproject->m_rectLabel.x, 200);

   EXPECT_EQ(pproject->m_rectLabel.y, 80);

   EXPECT_EQ(d.m_pcanvas->m_pointPan, (::point_i32{ 280, 0 }));

   EXPECT_EQ(d.m_pcanvas->m_iReloads, 1);

   // A label not shown is not hovered, and a press on it pans.
   pproject->m_bRasterLabel = false;

   d.m_pcanvas->on_mouse_motion(d.at(250, 100), {}, 0);

   EXPECT_FALSE(d.m_pcanvas->m_bLabelHover);

   d.drag(d.at(250, 100), d.at(270, 100), 0);

   EXPECT_EQ(pproject->m_rectLabel.x, 200);

   EXPECT_EQ(d.m_pcanvas->m_pointPan, (::point_i32{ 290, 0 }));

}


TEST(CanvasModel, MarkerEditorsOpenUnturnedAndEndTogether)
{

   canvas_design d;

   auto player = d.add_screen(100, 50);

   auto pconnector = player->get_connector(&player->m_snakeData, 1, true, false);

   pconnector->m_rectangle = { 10, 20, 30, 40 };

   auto rectangle = pconnector->get_edit_rectangle(d.m_pcanvas);

   EXPECT_EQ(rectangle.left, 335.0f);

   EXPECT_EQ(rectangle.top, 35.0f);

   EXPECT_EQ(rectangle.right, 365.0f);

   EXPECT_EQ(rectangle.bottom, 45.0f);

   player->m_fRotation = (float) (3.141592653589793 / 2.0);

   auto rectangleTurned = pconnector->get_edit_rectangle(d.m_pcanvas);

   EXPECT_EQ(rectangleTurned, rectangle);

   // The mapper's way back turns with the layer.
   auto point = d.m_pcanvas->map_from_widget({ 280.0f + 50.0f, 25.0f + 10.0f });

   EXPECT_NEAR(point.x, 20.0f, 1e-3);

   EXPECT_NEAR(point.y, 0.0f, 1e-3);

   auto preceiver = player->get_connector(&player->m_snakeData, 2, false, true);

   pconnector->m_iClickCount = 1;

   preceiver->m_iClickCount = 1;

   player->m_bChanged = false;

   d.m_pcanvas->on_in_place_edit_none();

   EXPECT_EQ(pconnector->m_iClickCount, -1);

   EXPECT_EQ(preceiver->m_iClickCount, -1);

   EXPECT_TRUE(player->m_bChanged);

   player->m_bChanged = false;

   d.m_pcanvas->on_in_place_edit_none();

   EXPECT_FALSE(player->m_bChanged);

}


TEST(CanvasModel, RenamingASecondKindPowerMarkerLeavesTheLists)
{

   canvas_design d;

   auto player = d.add_screen(0, 0);

   auto pmarker = player->get_connector(&player->m_snakePower, 3, true, false);

   pmarker->m_bSecondKind = 1;

   pmarker->set_text("Breaker 7");

   EXPECT_STREQ(pmarker->get_text().c_str(), "Breaker 7");

   EXPECT_TRUE(player->m_straSConnectorNames.is_empty());

   player->get_connector(&player->m_snakeData, 3, true, false)->set_text("Main A");

   ASSERT_EQ(player->m_straPConnectorNames.get_count(), 3);

   EXPECT_STREQ(player->m_straPConnectorNames[2].c_str(), "Main A");

}


TEST(CanvasModel, GesturesWaitForTheFrameLock)
{

   canvas_design d;

   auto player = d.add_screen(300, 300);

   led_design_test::frame_lock_holder holder(d.m_design.m_pglobal);

   // A redraw request never waits.
   player->set_changed();

   std::atomic < int > iStep{ 0 };

   std::thread threadInput([&]()
   {

      d.m_pcanvas->on_mouse_button(d.at(400, 400), 1, true, 0, e_key_word_control);

      iStep = 1;

      d.m_pcanvas->on_mouse_button(d.at(400, 400), 1, false, 0, e_key_word_control);

      iStep = 2;

   });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_EQ(iStep.load(), 0);

   EXPECT_TRUE(player->m_setExcludeBoxes.is_empty());

   holder.release();

   threadInput.join();

   EXPECT_EQ(iStep.load(), 2);

   EXPECT_TRUE(player->m_setExcludeBoxes.contains(cabinet(0, 0)));

   // The release of a picture's resize as well.
   auto ppicture = d.add_picture(400, 200, 400, 200);

   d.m_pcanvas->on_mouse_button(d.at(800, 300), 1, true, 0, e_key_word_control);

   d.m_pcanvas->on_mouse_motion(d.at(840, 300), { 20, 0 }, e_key_word_control);

   d.m_design.m_pglobal->m_uKeysDown = e_key_word_control;

   d.m_pcanvas->layer_outline();

   led_design_test::frame_lock_holder holderResize(d.m_design.m_pglobal);

   std::atomic < bool > bReleased{ false };

   std::thread threadRelease([&]() { d.m_pcanvas->on_mouse_button(d.at(840, 300), 1, false, 0, e_key_word_control); bReleased = true; });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_FALSE(bReleased.load());

   EXPECT_EQ(ppicture->get_width(), 400);

   holderResize.release();

   threadRelease.join();

   EXPECT_EQ(ppicture->get_width(), 440);

}


// A gesture belongs to the layer it began on: deleted on the way, the layer that becomes
// current in its place is neither moved, resized nor banded by the release.
TEST(CanvasModel, AGestureWhoseLayerIsDeletedOnItsWayChangesNoOtherLayer)
{

   struct case_t { const char * gesture; bool picture; unsigned long long keys; int xFrom; int yFrom; };

   const case_t cases[] =
   {
      { "move", false, e_key_word_shift, 400, 400 },
      { "band", false, e_key_word_control, 400, 400 },
      { "resize", true, e_key_word_control, 800, 500 },
      { "picture move", true, e_key_word_control, 600, 500 },
   };

   for (const auto & c : cases)
   {

      canvas_design d;

      // The one left after the delete, under the dragged one and of its kind.
      ::pointer < ::app_layer > pother = c.picture ? (::app_layer *) d.add_picture(400, 400, 400, 200).m_p : (::app_layer *) d.add_screen(300, 300).m_p;

      c.picture ? (void) d.add_picture(400, 400, 400, 200) : (void) d.add_screen(300, 300);

      auto pdragged = d.m_design.m_pproject->get_selected_layer();

      ASSERT_NE(pdragged, pother) << c.gesture;

      d.m_pcanvas->on_mouse_button(d.at(c.xFrom, c.yFrom), 1, true, 0, c.keys);

      d.m_pcanvas->on_mouse_motion(d.at(c.xFrom + 200, c.yFrom + 100), { 100, 50 }, c.keys);

      d.m_design.m_pglobal->m_uKeysDown = c.keys;

      d.m_pcanvas->layer_outline();

      d.m_design.m_pglobal->delete_current_layer();

      ASSERT_EQ(d.m_design.m_pproject->get_selected_layer(), pother) << c.gesture;

      pother->m_bChanged = false;

      d.m_pcanvas->on_mouse_button(d.at(c.xFrom + 200, c.yFrom + 100), 1, false, 0, c.keys);

      EXPECT_EQ(pother->m_iOffsetX, c.picture ? 400 : 300) << c.gesture;

      EXPECT_EQ(pother->m_iOffsetY, c.picture ? 400 : 300) << c.gesture;

      EXPECT_EQ(pother->get_width(), c.picture ? 400 : 1024) << c.gesture;

      EXPECT_EQ(pother->get_height(), c.picture ? 200 : 640) << c.gesture;

      if (!c.picture)
      {

         EXPECT_TRUE(::pointer < ::boxes_layer >(pother)->m_setExcludeBoxes.is_empty()) << c.gesture;

      }

      EXPECT_FALSE(pother->m_bChanged) << c.gesture;

      EXPECT_FALSE(d.m_pcanvas->m_bBandActive) << c.gesture;

      EXPECT_FALSE(is_point_set(d.m_pcanvas->m_pointMoveDelta)) << c.gesture;

      EXPECT_EQ(d.m_pcanvas->m_iResizeEdge, e_resize_edge_none) << c.gesture;

      EXPECT_FALSE(d.m_pcanvas->m_playerGesture) << c.gesture << ": the deleted layer is let go";

   }

}


// The live canvas draws the design at scale 1 without pan: the mouse over it is mapped the
// same way, whatever its zoom and pan, so a click or the hover names the cabinet under it.
TEST(CanvasModel, TheLiveCanvasMapsTheMouseAsItDrawsAtScaleOneWithoutPan)
{

   canvas_design d;

   auto player = d.add_screen(0, 0);

   player->m_descriptionData.m_bCustomPath = 1;

   d.m_pcanvas->m_bLive = true;

   d.m_pcanvas->m_fZoom = 0.5f;

   d.m_pcanvas->place_frame(true);

   ASSERT_EQ(d.m_pcanvas->m_fScale, 1.0f);

   // Cabinet (1, 0) lies under monitor pixel (200, 60).
   d.m_pcanvas->on_mouse_button({ 200, 60 }, 1, true, 0, 0);

   d.m_pcanvas->on_mouse_button({ 200, 60 }, 1, false, 0, 0);

   EXPECT_EQ(player->m_descriptionData.m_customPaths, (std::vector < ::cabinet_path >{ { cabinet(1, 0) } }));

   EXPECT_EQ(d.m_pcanvas->layer_at({ 1000, 600 }), 0);

   // Framed at scale 1 where it is drawn: cabinet (2, 1) under (300, 150).
   player->m_descriptionData.generate_path(player->m_snakeData);

   d.m_pcanvas->on_mouse_motion({ 300, 150 }, {}, 0);

   ::rectangle_type < float > rectangle;

   ASSERT_TRUE(d.m_pcanvas->hover_cabinet_rectangle(rectangle));

   EXPECT_EQ(d.m_pcanvas->m_fScale, 1.0f);

   EXPECT_EQ(rectangle.left, 256.0f);

   EXPECT_EQ(rectangle.top, 128.0f);

   EXPECT_EQ(rectangle.right, 384.0f);

}
