// Frames of a screen of toolkit widgets: what a frame draws after a change, and after none.
#include "../gdiplus_test_support.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/nano2d/font_sink.h"
#include "veru/nano2d/shape_cache.h"
#include "veru/nano2d/text_masks.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/nanoui/window.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/write_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace
{


   constexpr int FRAMES_TEST_WIDTH = 400;
   constexpr int FRAMES_TEST_HEIGHT = 120;
   constexpr unsigned int FRAMES_TEST_MARK = 0xFF00FF00u;


   // Buttons, labels and text boxes in four columns and three rows, as the toolkit draws them.
   class frames_scene
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ FRAMES_TEST_WIDTH, FRAMES_TEST_HEIGHT };
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::nanoui::Screen > m_pscreen;


      // Each widget made by the function given, else one of the toolkit's kinds.
      explicit frames_scene(std::function < ::pointer < ::nanoui::Widget >(::nanoui::Screen *, int) > makewidget = {})
      {
         m_fixture.m_psystem->create_file_services();
         m_fixture.m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         ::draw2d_gdiplus_test::provide_program_faces();
         m_phost->initialize(m_fixture.m_psystem.get());
         m_phost->m_sizeClient = { FRAMES_TEST_WIDTH, FRAMES_TEST_HEIGHT };
         m_pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(m_phost.get(), { 0, 0 }));
         m_phost->set_appearance(m_pscreen.get());
         for (int i = 0; i < 12; i++)
         {
            auto pwidget = makewidget ? makewidget(m_pscreen.get(), i) : new_widget(i);
            pwidget->m_point = { (i % 4) * 96 + 4, (i / 4) * 40 + 4 };
            pwidget->m_size = { 88, 32 };
            pwidget->m_sizeFixed = pwidget->m_size;
         }
      }


      ~frames_scene()
      {
         m_pscreen->dispose();
         m_phost->m_pappearance.release();
      }


      ::pointer < ::nanoui::Widget > new_widget(int i)
      {
         const ::string strNumber(std::to_string(i).c_str());
         switch (i % 3)
         {
         case 0:
            return ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pscreen.get(), "Button " + strNumber));
         case 1:
            return ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(m_pscreen.get(), "Label " + strNumber));
         default:
            return ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(m_pscreen.get(), "Value " + strNumber));
         }
      }


      ::nanoui::Widget * widget(int i) { return m_pscreen->m_children[i].get(); }


      std::vector < unsigned int > frame()
      {
         m_phost->draw_frame(m_fixture.graphics());
         m_fixture.graphics()->sync();
         m_fixture.m_pimage->map();
         std::vector < unsigned int > pixels;
         for (int y = 0; y < FRAMES_TEST_HEIGHT; y++)
         {
            pixels.insert(pixels.end(), m_fixture.m_pimage->pixel_address(0, y), m_fixture.m_pimage->pixel_address(0, y) + FRAMES_TEST_WIDTH);
         }
         return pixels;
      }


      // A pixel no frame draws, left in the picture.
      void mark(int x, int y)
      {
         m_fixture.graphics()->sync();
         m_fixture.m_pimage->map();
         *m_fixture.m_pimage->pixel_address(x, y) = FRAMES_TEST_MARK;
      }


      bool marked(int x, int y) { return m_fixture.pixel(x, y) == FRAMES_TEST_MARK; }


   };


   int differing(const std::vector < unsigned int > & pixelsA, const std::vector < unsigned int > & pixelsB)
   {
      int iCount = 0;
      for (size_t i = 0; i < pixelsA.size(); i++)
      {
         iCount += pixelsA[i] != pixelsB[i];
      }
      return iCount;
   }


   // A label that notes the clip box of the frame that last drew it.
   class clip_probe :
      public ::nanoui::Label
   {
   public:


      ::rectangle_type < int > m_rectangleClip;


      clip_probe(::nanoui::Widget * pwidgetParent, const ::string & strCaption) :
         ::nanoui::Widget(pwidgetParent),
         ::nanoui::Label(pwidgetParent, strCaption)
      {
      }


      void draw(::nano2d::context * pcontext) override
      {
         dynamic_cast < ::nano2d::draw2d_context * >(pcontext)->m_pgraphics->get_clip_box(m_rectangleClip);
         ::nanoui::Label::draw(pcontext);
      }


   };


   struct change_case
   {
      const char * m_pszName;
      int m_iWidget;
      std::function < void(::nanoui::Widget *) > m_change;
   };


} // namespace


// A change made holding the host's lock asks for each widget as it changes it; a frame that
// starts meanwhile takes what was asked only once the change is whole, so that it does not
// paint the first widgets changed and leave the last for the next frame.
TEST(NanouiScreenFrames, AFrameStartedDuringAChangeTakesAllTheChangeAskedFor)
{

   frames_scene scene;

   scene.frame();

   std::thread threadFrame;

   {

      ::user::interaction_lock lockChange(scene.m_phost.get());

      dynamic_cast < ::nanoui::TextBox * >(scene.widget(2))->set_value("Changed 2");

      threadFrame = std::thread([&scene]() { scene.m_phost->draw_frame(scene.m_fixture.graphics()); });

      // Long enough for the frame to take what was asked so far, were it not waiting.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));

      dynamic_cast < ::nanoui::TextBox * >(scene.widget(11))->set_value("Changed 11");

   }

   threadFrame.join();

   EXPECT_FALSE(scene.m_phost->has_frame_redraw()) << "the change's last widget was left for another frame";

}


// A window's fill lightens under the pointer: the pointer coming and going asks for the
// window's rectangle, whose frame shows it as a whole redraw does.
TEST(NanouiScreenFrames, AWindowsLightFollowsThePointerInItsNextFrame)
{
   for (const bool bLeaving : { false, true })
   {
      SCOPED_TRACE(bLeaving ? "the pointer leaving" : "the pointer coming");
      frames_scene scene;
      auto pwindow = ::pointer < ::nanoui::Window >::adopt(new ::nanoui::Window(scene.m_pscreen.get(), "Tools"));
      pwindow->m_point = { 200, 30 };
      pwindow->m_size = { 120, 70 };
      pwindow->m_sizeFixed = pwindow->m_size;
      scene.m_pscreen->on_mouse_move({ 390, 110 }, false, 0);
      if (bLeaving)
      {
         scene.m_pscreen->on_mouse_move({ 260, 60 }, false, 0);
      }
      const auto pixelsBefore = scene.frame();
      scene.m_phost->m_rectanglesRedraw.clear();
      scene.m_pscreen->on_mouse_move(bLeaving ? ::point_type < int >{ 390, 110 } : ::point_type < int >{ 260, 60 }, false, 0);
      const ::rectangle_type < int > rectangleWindow{ 200, 30, 320, 100 };
      const auto & rectangles = scene.m_phost->m_rectanglesRedraw;
      EXPECT_TRUE(std::any_of(rectangles.begin(), rectangles.end(), [&](const ::rectangle_type < int > & r) { return r.left <= rectangleWindow.left && r.top <= rectangleWindow.top && r.right >= rectangleWindow.right && r.bottom >= rectangleWindow.bottom; }))
         << "the window's rectangle asked for";
      const auto pixelsAfter = scene.frame();
      scene.m_phost->post_redraw();
      const auto pixelsWhole = scene.frame();
      EXPECT_GT(differing(pixelsBefore, pixelsAfter), 100) << "the light shows";
      EXPECT_EQ(differing(pixelsAfter, pixelsWhole), 0);
   }
}


// The frame after one widget changed and asked to be drawn again draws only its rectangle,
// and gives the pixels of the whole screen drawn anew with the change.
TEST(NanouiScreenFrames, AFrameAfterOneWidgetChangedGivesThePixelsOfAWholeRedraw)
{
   const change_case casea[] =
   {
      { "a button's caption", 3, [](::nanoui::Widget * p) { dynamic_cast < ::nanoui::Button * >(p)->m_strCaption = "Pressed 3"; } },
      { "a label's caption, laid out again", 4, [](::nanoui::Widget * p) { dynamic_cast < ::nanoui::Label * >(p)->m_strCaption = "Other 4"; p->set_need_layout(); } },
      { "a text box's value", 5, [](::nanoui::Widget * p) { dynamic_cast < ::nanoui::TextBox * >(p)->m_strValue = "Wide 55"; } },
   };
   for (const auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszName);
      frames_scene sceneChanged;
      const auto pixelsBefore = sceneChanged.frame();
      sceneChanged.mark(FRAMES_TEST_WIDTH - 2, FRAMES_TEST_HEIGHT - 2);
      c.m_change(sceneChanged.widget(c.m_iWidget));
      sceneChanged.widget(c.m_iWidget)->set_need_redraw();
      sceneChanged.widget(c.m_iWidget)->post_redraw();
      const auto pixelsAfter = sceneChanged.frame();
      frames_scene sceneWhole;
      c.m_change(sceneWhole.widget(c.m_iWidget));
      sceneWhole.frame();
      sceneWhole.mark(FRAMES_TEST_WIDTH - 2, FRAMES_TEST_HEIGHT - 2);
      const auto pixelsWhole = sceneWhole.frame();
      EXPECT_GT(differing(pixelsBefore, pixelsAfter), 20) << "the change shows";
      EXPECT_TRUE(sceneChanged.marked(FRAMES_TEST_WIDTH - 2, FRAMES_TEST_HEIGHT - 2)) << "outside the widget nothing was drawn";
      EXPECT_EQ(differing(pixelsAfter, pixelsWhole), 0);
   }
}


// A frame of several rectangles draws each widget that one of them holds whole, or that
// meets only one, under that one alone; a widget two of them share under the frame's whole
// clip. Either way the frame gives the pixels of a whole redraw.
TEST(NanouiScreenFrames, AWidgetInsideOneOfTheFramesRectanglesIsDrawnUnderItAlone)
{
   struct ask_case
   {
      const char * m_pszName;
      // Each asked rectangle: a widget and the part of it, the whole when empty.
      std::vector < std::pair < int, ::rectangle_type < int > > > m_asks;
      // The widget looked at and the rectangle of its own its clip spans.
      int m_iWidget;
      ::rectangle_type < int > m_rectangleClip;
   };
   const ask_case casea[] =
   {
      { "two widgets at opposite corners, the first", { { 0, {} }, { 11, {} } }, 0, { 0, 0, 88, 32 } },
      { "two widgets at opposite corners, the second", { { 0, {} }, { 11, {} } }, 11, { 0, 0, 88, 32 } },
      { "one widget's halves", { { 0, { 0, 0, 44, 32 } }, { 0, { 44, 0, 88, 32 } } }, 0, { 0, 0, 88, 32 } },
      { "a widget and a part of another", { { 0, {} }, { 11, { 0, 0, 44, 32 } } }, 11, { 0, 0, 44, 32 } },
      { "a widget another rectangle reaches into", { { 0, {} }, { 1, { -20, 0, 10, 32 } } }, 0, { 0, 0, 88, 32 } },
   };
   auto makeprobe = [](::nanoui::Screen * pscreen, int i)
   {
      return ::pointer < ::nanoui::Widget >::adopt(new clip_probe(pscreen, ::string(("Probe " + std::to_string(i)).c_str())));
   };
   for (const auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszName);
      frames_scene scene(makeprobe);
      const auto pixelsBefore = scene.frame();
      std::vector < ::rectangle_type < int > > rectanglesAsked;
      for (const auto & [iWidget, rectangle] : c.m_asks)
      {
         auto pprobe = dynamic_cast < clip_probe * >(scene.widget(iWidget));
         const auto & point = pprobe->m_point;
         rectanglesAsked.push_back(rectangle.is_empty() ? ::rectangle_type < int >{ point.x, point.y, point.x + pprobe->m_size.cx, point.y + pprobe->m_size.cy } : ::rectangle_type < int >{ point.x + rectangle.left, point.y + rectangle.top, point.x + rectangle.right, point.y + rectangle.bottom });
         pprobe->m_strCaption = "Changed";
         pprobe->set_need_layout();
         pprobe->set_need_redraw(rectangle);
         pprobe->post_redraw();
      }
      const auto pixelsAfter = scene.frame();
      auto pwidget = scene.widget(c.m_iWidget);
      const auto & point = pwidget->m_point;
      const ::rectangle_type < int > rectangleExpected{ point.x + c.m_rectangleClip.left, point.y + c.m_rectangleClip.top, point.x + c.m_rectangleClip.right, point.y + c.m_rectangleClip.bottom };
      EXPECT_EQ(dynamic_cast < clip_probe * >(pwidget)->m_rectangleClip, rectangleExpected);
      // The whole screen drawn with the change, taken where it was asked for.
      frames_scene sceneWhole(makeprobe);
      for (const auto & ask : c.m_asks)
      {
         dynamic_cast < clip_probe * >(sceneWhole.widget(ask.first))->m_strCaption = "Changed";
      }
      const auto pixelsWhole = sceneWhole.frame();
      auto pixelsExpected = pixelsBefore;
      for (int y = 0; y < FRAMES_TEST_HEIGHT; y++)
      {
         for (int x = 0; x < FRAMES_TEST_WIDTH; x++)
         {
            if (std::any_of(rectanglesAsked.begin(), rectanglesAsked.end(), [x, y](const ::rectangle_type < int > & r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }))
            {
               pixelsExpected[y * FRAMES_TEST_WIDTH + x] = pixelsWhole[y * FRAMES_TEST_WIDTH + x];
            }
         }
      }
      EXPECT_GT(differing(pixelsBefore, pixelsAfter), 20) << "the change shows";
      EXPECT_EQ(differing(pixelsAfter, pixelsExpected), 0);
   }
}


// A frame nobody asked for, over the picture the last frame left, draws nothing; any input,
// request or change of the tree since makes the next frame draw.
TEST(NanouiScreenFrames, AFrameWithNothingChangedDrawsNothingAndAnyChangeDrawsAgain)
{
   struct kept_case
   {
      const char * m_pszName;
      std::function < void(frames_scene &) > m_action;
      bool m_bKept;
   };
   const kept_case casea[] =
   {
      { "nothing", [](frames_scene &) {}, true },
      { "another widget asked to be drawn", [](frames_scene & s) { s.widget(6)->set_need_redraw(); s.widget(6)->post_redraw(); }, true },
      { "a redraw posted", [](frames_scene & s) { s.m_phost->post_redraw(); }, false },
      { "the widget asked to be drawn", [](frames_scene & s) { s.widget(0)->set_need_redraw(); }, false },
      { "the pointer moved", [](frames_scene & s) { s.m_pscreen->on_mouse_move({ 300, 100 }, false, 0); }, false },
      { "a layout asked for", [](frames_scene & s) { s.widget(1)->set_need_layout(); }, false },
      { "a widget hidden", [](frames_scene & s) { s.widget(7)->set_visible(false); }, false },
      { "a widget added", [](frames_scene & s) { s.new_widget(12)->m_point = { 300, 90 }; }, false },
   };
   for (const auto & c : casea)
   {
      SCOPED_TRACE(c.m_pszName);
      frames_scene scene;
      scene.frame();
      scene.mark(10, 20);
      scene.frame();
      EXPECT_TRUE(scene.marked(10, 20)) << "a frame with nothing asked of it";
      c.m_action(scene);
      scene.frame();
      EXPECT_EQ(scene.marked(10, 20), c.m_bKept);
      scene.frame();
   }
}


// A frame drawn on another picture leaves this one behind: the next frame here draws whole.
TEST(NanouiScreenFrames, AFrameOnAnotherGraphicsIsNotTakenForThePictureHere)
{
   frames_scene scene;
   scene.frame();
   scene.mark(10, 20);
   ::draw2d_gdiplus_test::fixture fixtureOther(FRAMES_TEST_WIDTH, FRAMES_TEST_HEIGHT);
   scene.m_phost->set_need_redraw({}, {});
   scene.m_phost->draw_frame(fixtureOther.graphics());
   scene.frame();
   EXPECT_FALSE(scene.marked(10, 20));
}


// The widgets' texts drawn from the screen's kept coverage, their shapes from its kept
// pictures (one for each kind of shape, wherever its widgets stand), give the pixels of every
// text and shape drawn by GDI+, the first time and again.
TEST(NanouiScreenFrames, AFrameFromTheScreensKeptTextsAndShapesGivesThePixelsGdiplusDraws)
{
   frames_scene sceneDirect;
   sceneDirect.m_pscreen->m_ptextmasks.release();
   sceneDirect.m_pscreen->m_pshapecache.release();
   const auto pixelsDirect = sceneDirect.frame();
   frames_scene sceneKept;
   EXPECT_EQ(differing(sceneKept.frame(), pixelsDirect), 0) << "the first frame";
   EXPECT_GT(sceneKept.m_pscreen->m_ptextmasks->kept_count(), 0u);
   EXPECT_EQ(sceneKept.m_pscreen->m_pshapecache->copied_count(), 4u) << "the buttons' body and two outlines and the text boxes' body, each kept once for its four widgets";
   EXPECT_EQ(sceneKept.m_pscreen->m_pshapecache->blended_count(), 1u) << "the text boxes' outline, kept once";
   sceneKept.m_phost->set_need_redraw({}, {});
   EXPECT_EQ(differing(sceneKept.frame(), pixelsDirect), 0) << "drawn whole again";
}
