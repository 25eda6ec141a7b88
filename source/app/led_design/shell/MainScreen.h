#pragma once


#include "veru/function/function.h"
#include "veru/message/enum_message.h"
#include "veru/nanoui/screen.h"

#include <atomic>
#include <vector>


class Global;
class app_layer;
class MainImpact;
class SettingsBaseWindow;
class SettingsBoxes;
class SettingsBoxesColors;
class SettingsDataDiagram;
class SettingsLabels;
class SettingsPower;
namespace file { class path; }
namespace nanoui { class TextBox; }
namespace user { class interaction; }


namespace Halvern_VestrelPro
{


   // The right panel's lists a reload fills again: the presets stay as they are when another
   // project is opened.
   enum enum_lists : int
   {
      e_lists_layers_and_presets,
      e_lists_layers,
   };


   class About;
   class SettingsRasterLabel;


   // What the quit question's "Yes" sends the main window: have the application close.
   constexpr ::enum_message e_message_close_application = (::enum_message) 0x85A4;


   class TopPanel;
   class TopMenu;
   class RightPanel;
   class AddLayerContextMenu;


   // The screen of the main window: it makes the controller and the canvas, holds the tool
   // windows, refreshes them from the selected layer and turns keys into the controller's
   // held-key word, focus traversal and new custom-path ports.
   class MainScreen :
      public ::nanoui::Screen
   {
   public:


      ::pointer < ::Global > m_pglobal;
      ::pointer < ::MainImpact > m_pmainimpact;
      ::pointer < ::SettingsBoxes > m_psettingsboxes;
      ::pointer < ::Halvern_VestrelPro::SettingsRasterLabel > m_psettingsRasterLabel;
      ::pointer < ::SettingsLabels > m_psettingslabels;
      // Other windows and the canvas refresh its total current through it.
      ::pointer < ::SettingsPower > m_psettingspower;
      ::pointer < ::SettingsDataDiagram > m_psettingsdatadiagram;
      ::pointer < ::SettingsBoxesColors > m_psettingsboxescolors;
      // Made hidden with the tool windows; not one of them, so never in their saved layout.
      ::pointer < ::Halvern_VestrelPro::About > m_pabout;
      ::pointer < ::Halvern_VestrelPro::TopPanel > m_ptoppanel;
      ::pointer < ::Halvern_VestrelPro::TopMenu > m_ptopmenu;
      // The product page that the About section's links open; only http and https are opened.
      ::string m_strWebsite;
      // The presets and layers lists along the right edge.
      ::pointer < ::Halvern_VestrelPro::RightPanel > m_prightpanel;
      ::pointer < ::Halvern_VestrelPro::AddLayerContextMenu > m_paddlayermenu;
      // Where the last button went down or up on the screen: the add-layer menu opens there.
      ::point_type < int > m_pointLastMouseButton;
      // A tool window's text box holding the focus, with its value when it took it.
      ::pointer < ::nanoui::TextBox > m_ptextboxEdited;
      ::string m_strEditedOriginal;
      // The tool windows in creation order; the widget tree owns them.
      std::vector < ::SettingsBaseWindow * > m_settingsbasewindowa;
      // Set by the layer commands; the frame build takes it on the drawing thread.
      std::atomic < bool > m_bLayersChanged{ false };
      // The right panel's lists are to be rebuilt at the next pass.
      std::atomic < bool > m_bRefreshRightPanel{ true };
      // The layer list alone, the preset list left as it stands.
      std::atomic < bool > m_bRefreshLayerList{ false };
      // The shown tool windows are to be moved into the canvas area at the next layout with
      // one: at start, after a resize and after a layout reset.
      std::atomic < bool > m_bFitToolWindows{ true };
      bool m_bInReloadAll = false;


      explicit MainScreen(::user::interaction * phost);
      ~MainScreen() override;


      // The widgets, made once after the native window exists; then the saved tool layout
      // (or the default one) and the start-up presets.
      void create_main_screen();
      // Over the tool windows and the canvas: the right panel, then the add-layer menu, hidden.
      void create_right_panel();

      // The fixed widgets on the screen's size; one already in place is left alone.
      void place_main_widgets(int iWidth, int iHeight);
      bool on_resize(const ::size_type < int > & size) override;
      // A waiting export is written first: its file does not wait for the layout and the
      // widgets of the pass it asked for.
      void draw(::nano2d::context * pcontext) override;
      // A standard library failure of the screen's own drawing is written out: the widgets
      // are drawn over it, and the next frame tries again.
      void draw_contents(::nano2d::context * pcontext) override;
      // A marked right panel refills its two lists first.
      // A marked right panel refills its two lists first; marked tool windows are fitted after.
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      // A tool window the layout gave another size is drawn again where it lay and where it
      // lies, in the next frame: the frame laying it out paints only what it was asked for.
      void redraw_resized_tool_windows(const std::vector < ::rectangle_type < int > > & rectanglesBefore);
      // Under the top panel, left of the right panel.
      ::rectangle_type < int > canvas_area() const;
      // Each shown tool window at its own place, moved as little as puts its title bar and
      // body inside the canvas area; one larger than the area keeps its top-left corner in
      // it. False, and nothing moved, while the area is empty.
      bool fit_tool_windows();

      // "settings_layout.network_payload" in the data folder; empty without one.
      ::file::path tool_layout_path();
      // Each tool window's own place and shown flag, as key-value lines.
      void save_tool_layout();
      // False for a missing or empty file; keys lost to a damaged text read as 0 or false,
      // places past a window coordinate's 16 bits as its end. Sets no visibility and writes
      // nothing.
      bool read_tool_layout(const ::file::path & path);
      // Default positions, all shown, then saved.
      void reset_tool_layout();

      // The quit question; only its "Yes" has the application close, and nothing is saved.
      void on_close() override;

      // The edited text box gets back the value it had when it took the focus, and its
      // commit runs with it.
      void restore_edited_text_box();
      void update_focus(::nanoui::Widget * pwidget) override;
      void release_focus_path(::nanoui::Widget * pwidget) override;

      // Each tool window shows the selected screen layer; the status line and the flags of
      // the lists named are refreshed and the screen lays out and redraws (for the layer list
      // alone, the views another project changes). A call made while one runs returns at once.
      void reload_all(enum_lists elists = e_lists_layers_and_presets);
      // What another project shows besides the canvas: the top panel, the layer list and the
      // shown tool windows; the preset list and the menu stand as they are.
      void redraw_project_views();
      // For a screen layer or none the tool windows show as their shown flags say, for a
      // picture all hide and the aspect-ratio controls show; then reload_all.
      void update_tool_windows();
      // The same showing and hiding alone, each widget that changed asked to be drawn again
      // where it lies; true when any of them changed.
      bool show_tool_windows_for_layer_kind();
      // After a window's shown flag flipped: only the rectangles of the windows that showed or
      // hid are drawn again, with what lies under them. Nothing is reloaded, laid out or
      // refreshed: every window, hidden ones too, shows the selected layer already, and a
      // reload asks each of its boxes to be drawn again.
      void show_toggled_tool_windows();
      // Each tool window shows the selected screen layer (with none they keep what they show).
      void show_layer_in_tool_windows();
      // The layer made current: the canvas's raster and outlines, the tool windows' controls
      // that show another value and the layer rows whose lighting changed are drawn again, the
      // rest (the preset list among it) as it stands. Made between frames, whatever thread it
      // runs on.
      void set_current_layer(long long iIndex);
      // The canvas and the live output after the current layer changed over a design that
      // stands, given where the layer left had its marks.
      void redraw_selection_marks(const ::std::vector < ::rectangle_i32 > & rectanglesMarksBefore);
      // The tool windows show the selected layer, the rows the change of current one.
      void redraw_layer_views(::app_layer * playerPrevious);
      // The rows of the layer left and of the current one; all of them, laid out again in
      // the project's order, after a layer moved.
      void redraw_layer_rows(::app_layer * playerPrevious);
      // What the layer commands end with: tool windows and lists, the layer-change mark, the
      // controller's redraw and a layout and whole redraw of the screen.
      void refresh_after_layer_change();
      // The canvas's open in-place edit is committed with the text typed so far and closed;
      // false when none was open.
      bool finish_in_place_edit();
      // The widget takes the keyboard focus; a text box also has its whole text selected.
      void focus_widget(::nanoui::Widget * pwidget);
      // Runs the procedure on the thread of the main loop: posted from another thread, at
      // once on that thread or where no main loop runs.
      static void post_to_main_thread(const ::function < void() > & procedure);
      void redraw_whole_screen();

      bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;

      // The menu bar along the top, its drop-downs hidden.
      void create_top_menu();
      // A key press with the modifiers held goes to the menus' shortcuts; Escape closes them.
      bool menu_key_event(long long iKey, int iAction, long long iModifiers);
      // With a drop-down open, a press beside its rows closes it and goes no further.
      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      // The product page in the default browser; false, and nothing opened, for an address
      // that is not http or https.
      bool open_website();


   protected:


      // Tab and Shift+Tab over the controller's Tab order; false when no entry had the focus.
      bool move_focus(bool bForward);
      bool modal_window_has_the_focus() const;
      // A new empty port on the custom path being edited, when its last port has two cabinets.
      void begin_custom_port();
      // The tool text box that the widget is, else null.
      ::nanoui::TextBox * tool_window_text_box(::nanoui::Widget * pwidget);


   };


   // The pair of held-key bits of a modifier key (left, right or either); 0 for other keys.
   unsigned long long modifier_key_pair(long long iKey);


} // namespace Halvern_VestrelPro
