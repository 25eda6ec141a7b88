#pragma once


#include "led_design/layer/context_image.h"
#include "veru/collection/pointer_array.h"
#include "veru/file/path.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/particle.h"
#include "veru/string_array/string_array.h"

#include <atomic>
#include <functional>
#include <vector>


class app_layer;
class frame_lock;
class PSDSaver;
class project;
namespace Halvern_VestrelPro { class MainScreen; enum enum_lists : int; }
namespace file { class file_dialog; class file_dialog_filter; }
namespace nanoui { class Widget; }
namespace image { class image; }
namespace nano2d { class context; }


// A message dialog of the main screen (kind 2): the error box and the replace question.
// The result is 0 for the button, 1 for the alternative button.
struct message_dialog_request
{

   int m_iKind = 2;
   ::string m_strTitle;
   ::string m_strMessage;
   ::string m_strButton;
   ::string m_strAlternativeButton;
   bool m_bAlternativeButton = false;
   std::function < void(int) > m_functionResult;

};


// The document controller: the open project, the preset library and the commands on them.
// Commands run on the main thread; those that change the open project take the frame lock,
// which the frame build on the drawing thread holds while it reads the project.
class Global :
   virtual public ::particle
{
public:


   ::pointer < ::frame_lock > m_pmutexFrame;
   ::pointer < ::project > m_pproject;
   ::pointer < ::project > m_pprojectPresets;
   // Not owning: the main screen owns this controller.
   ::Halvern_VestrelPro::MainScreen * m_pmainscreen = nullptr;
   ::pointer < ::file::file_dialog > m_pdialogExport;
   // Set with the waiting export: a pass that finds it clear does not wait for the frame lock.
   std::atomic < bool > m_bExportWaiting{ false };
   std::atomic < bool > m_bProjectChanged{ false };
   // Counts the projects set open, so a window can tell whether it shows the open one.
   std::atomic < long long > m_iProjectSerial{ 0 };
   unsigned long long m_uKeysDown = 0;
   bool m_bBlackBackground = true;
   bool m_bAutoSelect = true;
   ::context_image m_imagehandleFrame;
   // The tool windows' inputs in Tab order; the widget tree owns them.
   std::vector < ::nanoui::Widget * > m_widgetaTabOrder;
   // The composed frame at the raster size; rebuilt under the frame lock.
   ::pointer < ::image::image > m_pimageFrame;
   // The PNG export's frame over black, kept for the next export of that size.
   ::pointer < ::image::image > m_pimageBlackBackground;
   // The application's local data folder; empty while no application gave one.
   ::file::path m_pathDataFolder;
   // Main thread only: whether a box is shown, and the boxes that wait for it to close
   // (boxes shown together are drawn one over the other).
   bool m_bMessageDialogShown = false;
   std::vector < ::message_dialog_request > m_boxaWaiting;


   Global();
   ~Global() override;


   virtual void reset_image_handles();

   // Marks the frame out of date and asks the main canvas to redraw; never takes the frame
   // lock.
   virtual void redraw_views();
   // Asks the main canvas and the live output to draw again, the frame left as it stands.
   void request_frame();
   // Marks the frame out of date after a change of what the design shows, not of its size or
   // place: the canvas draws its raster, the current layer's outline and the rectangles
   // given (the outline before the change) again, the rest of the window as it stands.
   void redraw_design(const ::std::vector < ::rectangle_type < int > > & rectanglesBefore);
   // The layer panel's "Draw Current Only": the frame then shows the current layer alone.
   bool draw_current_only();
   void redraw_live_output();
   // The frame build's side of the mark: whether a change came since it last looked.
   bool take_project_changed();

   ::file::path get_data_folder() const { return m_pathDataFolder; }
   // Keeps the folder and makes sure it exists.
   void set_data_folder(const ::file::path & path);
   ::file::path get_autosave_path() const;

   void show_error(const ::scoped_string & scopedstrMessage);
   // The same box titled "Notice": what reading a file changed, when nothing was lost.
   void show_notice(const ::scoped_string & scopedstrMessage);
   // Where the error box goes: a message dialog on the main screen, made on the main
   // thread; without a main screen the message goes to standard error.
   virtual void show_message_dialog(const ::message_dialog_request & box);
   // On the main thread: the box, or, while another is shown, the box after the others.
   void present_message_dialog(const ::message_dialog_request & box);

   // The whole file; empty when it cannot be read.
   ::string read_file_text(const ::file::path & path);

   // Replace the open project by a new one; a text or file that cannot be read is shown and
   // keeps the open project, a text read only in part is shown and opened as far as read.
   void load_default_layers();
   bool open_project_text(const ::scoped_string & scopedstrText);
   // A project file that is missing, empty, no project or of which no layer could be read
   // keeps the open project; the message names the file and the reason, and so does the log.
   bool open_project_file(const ::file::path & path);

   ::pointer_array < ::app_layer > & get_presets();
   // False, with the library unchanged, when the text is no presets text or nothing of it
   // could be read.
   bool load_presets_text(const ::scoped_string & scopedstrText);
   void open_presets_file(const ::file::path & path);
   // False when nothing was written; the failure is shown.
   bool save_presets_file(const ::file::path & path);
   bool autosave_presets();
   void remove_preset(long long iIndex);
   void store_preset();
   // The autosaved presets, else the built-in ones.
   void load_startup_presets();

   // Insert at the index (-1 or the size: at the end) and select.
   void insert_layer(::app_layer * player, long long iIndex);
   // The add command: a new screen layer in front, current when none was.
   void add_screen_layer();
   void apply_preset(long long iIndex);
   ::pointer < ::app_layer > clone_current_layer();
   void delete_current_layer();

   // Stores the logo layer as "logo.data" in the data folder; false when nothing was
   // written (no logo, no data folder, or a failure, which is shown).
   bool write_logo_file();
   // Asks for the logo's picture; the dialog's callback loads it.
   void setLogoLayer();
   // The chosen picture becomes the logo, last in the list and selected, and is stored; a
   // file that holds no picture is shown and changes nothing.
   void load_logo_picture(::file::file_dialog * pdialog);
   // The shell's file dialogs; the node shows them while the main window is held.
   virtual void show_file_dialog(::file::file_dialog * pdialog);
   // The main screen's refresh after the layer list changed; only the redraw without one.
   virtual void refresh_main_screen();

   // Writes the screen-setup XML beside the chosen path; failures are shown.
   bool write_screen_setup(const ::file::path & pathChosen);

   // What each file dialog's callback does when the dialog closes (also after a cancel).
   void on_open_project_dialog(::file::file_dialog * pdialog);
   void on_save_project_dialog(::file::file_dialog * pdialog);
   void on_open_presets_dialog(::file::file_dialog * pdialog);
   void on_save_presets_dialog(::file::file_dialog * pdialog);
   void on_screen_setup_dialog(::file::file_dialog * pdialog);
   // The dialog commands: each shows its dialog, whose callback runs the flow above.
   void open_project_button();
   void save_project_button();
   void open_presets_button();
   void save_presets_button();
   void save_image_button();
   void save_png_button();
   void save_psd_button();
   void layers_to_xml();
   using dialog_flow_member = void (Global::*)(::file::file_dialog * pdialog);
   void request_file_dialog(bool bSave, const ::file::file_dialog_filter & filter, dialog_flow_member pmember);
   // The image export: asks before replacing an existing file, then queues it.
   void confirm_replace_file(::file::file_dialog * pdialog);
   // The dialog becomes the export the next frame build writes, replacing one not written yet.
   void queue_export(::file::file_dialog * pdialog);
   // The shell's recent documents, through the system's node.
   virtual void add_to_recent_documents(const ::file::path & path);

   // Rebuilds the frame when something changed or an export waits, and writes that export;
   // true when it rebuilt for either reason.
   bool defer_build_frame(::nano2d::context * pcontext);
   // The frame build, when an export waits, before anything else of the pass is drawn; a
   // change of the layer list is left to the canvas's build, which takes it first.
   void write_waiting_export(::nano2d::context * pcontext);
   // The frame's picture in the format the extension names (over black where the export
   // composes it so), encoded into memory; false for no picture format, and throws exception
   // when it cannot be encoded.
   bool encode_frame_picture(::memory & memory, const ::string & strExtension);

   // What the main screen does for the frame build, which runs on the drawing thread: what
   // touches widgets is posted to the main thread. Nothing without a main screen.
   // The main screen's layer-change mark, taken: true once after a layer was added or removed.
   virtual bool take_layer_list_change();
   // Ends an open in-place edit and asks for the main screen's whole area to be redrawn.
   virtual void finish_edit_and_redraw_main_screen();
   virtual void reload_all();
   // As reload_all for another project: the preset list is not filled again.
   void reload_project_views();
   // The raster label moved with its text: its tool window refreshes on the main thread.
   virtual void post_raster_label_refresh();

   // Tab and Shift+Tab: from the entry of the range on the main screen's focus path to the
   // next (previous) one shown in a tool window, wrapping; false when no entry had the focus.
   bool focus_next_widget(::nanoui::Widget * const * ppwidgetBegin, ::nanoui::Widget * const * ppwidgetEnd, ::Halvern_VestrelPro::MainScreen * pmainscreen);
   bool focus_previous_widget(::nanoui::Widget * const * ppwidgetBegin, ::nanoui::Widget * const * ppwidgetEnd, ::Halvern_VestrelPro::MainScreen * pmainscreen);


protected:


   void set_project(::project * pproject);
   // The main screen reloads on the main thread.
   void post_reload(::Halvern_VestrelPro::enum_lists elists);
   // The opened project swapped in and every view asked for it holding the main window's lock.
   void show_opened_project(::project * pproject);
   // The display names of the open project's layers.
   ::string_array layer_names();
   // Takes the controller's and every layer's change mark: whether any was set.
   bool take_frame_changes(::project * pproject);
   // False when a layer reported an error, which is shown; the later layers are not drawn.
   enum enum_layers_drawn : int
   {
      e_layers_drawn,
      e_layers_drawn_with_errors,
      e_layers_redraw_asked,
   };
   enum_layers_drawn draw_layers(::nano2d::context * pcontext, ::project * pproject);
   // The first layer composed onto a frame not yet cleared writes over the whole of it.
   void compose_picture(::image::image * pimage, const ::point_type < int > & pointTarget, bool & bFrameCleared);
   void compose_layer(::nano2d::context * pcontextFrame, ::app_layer * player, ::PSDSaver * ppsd, bool & bFrameCleared);
   // The canvas's context given the frame picture under the frame's handle.
   void hand_frame_to_context(::nano2d::context * pcontext);
   // The frame in the format the extension names, or the PSD; failures are shown.
   bool write_frame_export(const ::file::path & path, const ::string & strExtension, ::PSDSaver * ppsd);

   void draw_raster_label(::nano2d::context * pcontext, ::project * pproject);
   bool focus_step(::nanoui::Widget * const * ppwidgetBegin, ::nanoui::Widget * const * ppwidgetEnd, ::Halvern_VestrelPro::MainScreen * pmainscreen, bool bForward);
   // The path names the file in the messages; empty for a text that comes from no file.
   bool open_project_from(const ::scoped_string & scopedstrText, const ::file::path & path);
   // Why the file gives no text ("the file is empty", ...); empty when the text was read.
   ::string read_project_file(const ::file::path & path, ::string & strText);
   ::string use_raster_size(::project * pproject, const ::size_i32 & size);
   // Shows and logs that the project is not opened, and why.
   void refuse_project(const ::file::path & path, const ::scoped_string & scopedstrReason);
   // What the read of an opened project left out of its rows: where it stopped, the layers
   // lost, a raster label not read; the label then takes a new design's place.
   ::string_array read_stop_messages(::project * pproject, const ::file::path & path, long long iCount, long long iRead);


};
