#pragma once


#include "aqua/application/application.h"
#include "veru/collection/pointer_array.h"
#include "aura/context/context.h"
#include "aura/application/filemanager_callback.h"


class shell_open;
class exception;
namespace aura { class theme; class state_item; }
namespace user { class interaction; }
namespace gpu { class approach; }
namespace image { class icon; }
namespace message { class message; }
namespace sockets { class http_session; }
enum enum_message : unsigned int;


namespace aura
{


   // The aura link of the application chain: the colour theme and the shell-open server.
   class application :
      virtual public ::aqua::application,
      virtual public ::aura::context,
      virtual public ::filemanager::callback
   {
   public:


      ::pointer < ::aura::theme > m_ptheme;
      ::pointer < ::shell_open > m_pshellopen;
      // "directx11", "opengl" or "vulkan", from "graphics3d.txt".
      ::string m_strGraphics3d;
      // Set by "swap_chain" in "graphics3d_output.txt".
      bool m_bSwapChainOutput = false;
      // The wait cursor's nesting; changed on the application's thread only.
      int m_iWaitCursor = 0;
      // Made on first need from the "gpu" component.
      ::pointer < ::gpu::approach > m_pgpuapproach;
      // The matter service's session: opened by the first package that needs it, kept for the
      // next ones.
      ::pointer < ::sockets::http_session > m_psessionMatter;


      // The fourteenth optional switch, which the aura application turns off for every
      // application above it.
      static constexpr int e_byte_fourteenth_switch = 28;


      application();
      ~application() override;


      // Above 0 one more wait, 0 one wait less, below 0 none at all; the node shows the wait
      // cursor while any wait is left.
      virtual void update_wait_cursor(int iCode);

      // Id topics: the system's forwarded one goes to the main interaction, an appearance
      // change redraws the frames, and the log-on start check box shows and sets whether the
      // program starts when the user logs on.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // The apex initialisation, then the two window lists.
      void initialize(::particle * pparticleOwner) override;

      // A window joins the lists once (a frame also the frames; the first one listed becomes the
      // main interaction), unless it is the session's host element or hosted by it, or a
      // system element.
      void add_user_interaction(::user::interaction * puserinteraction) override;
      // A window leaves the lists; the last frame gone posts the close (16, with 0 and 0) to the
      // application's thread once the lists are unlocked.
      void erase_user_interaction(::user::interaction * puserinteraction) override;
      // Appends the listed windows, then the frames, that the array does not hold yet.
      virtual void collect_user_interactions(::pointer_array < ::user::interaction > & interactiona);
      // Counted: the window may leave the lists on another thread meanwhile.
      virtual ::pointer < ::user::interaction > main_interaction();
      // The main interaction, when there is one, shown in its normal state; true.
      virtual bool show_main_interaction();
      // From null the first frame, then the next; false past the last one.
      virtual bool next_frame(::pointer < ::user::interaction > & puserinteraction);
      // The frames as they are listed now, taken under the lists' lock; the broadcasts walk it.
      ::pointer_array < ::user::interaction > frames_copy();
      // Sent to every created frame and then to its descendants; a failing window does not stop
      // the walk.
      virtual void send_message_to_frames(::enum_message emessage, unsigned long long wparam, long long lparam);
      // Every created frame hears the message first itself (user::frame_notification) and then
      // walks its children with it; a failing frame does not stop the walk.
      virtual void notify_frames(::message::message * pmessage);
      // Every frame finalised; with none, the close (16, with 0 and 0) is posted instead.
      virtual void close_frames();
      // The apex check first; then the main interaction is shown and the application finalises
      // itself at once (exit level 1). True when it closes. The close message does not come
      // here: it keeps the apex close, which lets the application's task end its own run.
      virtual bool request_application_close(long long iA, long long iB);
      // The end of an application that is not the session's own finalises the system; the
      // session's own asks the system to finish, unless "session_start" is there and empty.
      bool finish_system_unless_session() override;
      // The second end: the system is finalised unless this is the session's own kind with an
      // empty "session_start"; true.
      virtual bool finish_system_unless_session_start();
      // The created frames that are shown: flagged created, in a window that still is one (or in
      // none yet) and visible in the sketch state.
      virtual int visible_frame_count();

      // A window message whose handler failed: a creation fails (-1), a paint ends (0), a command
      // from a menu or an accelerator (second parameter 0) answers 1 under "Command Failure",
      // every other message 0 under "Internal Failure". Two statuses are shown to the user; every
      // failure is traced as an error. A null message throws status 0x800007D2.
      void report_thread_exception(const ::exception & exception, ::message::message * pmessage) override;
      // "<title> : <the failure's text>" under the title, to the framework's message output.
      virtual void report_failure(const ::exception & exception, int iStyle, const ::scoped_string & scopedstrTitle);

      // The window's icon of the size, kept in its properties ("big_icon", "small_icon"); null
      // when it has none.
      virtual ::image::icon * get_window_icon(::user::interaction * puserinteraction, bool bBig);
      // Keeps the icon for the size and answers the one kept before.
      virtual ::pointer < ::image::icon > set_window_icon(::user::interaction * puserinteraction, ::image::icon * picon, bool bBig);
      // The build tools this program was made against, fixed: no configuration file is read.
      ::string vs_build() override;
      // The matter path of "<name>.wav".
      virtual ::file::path sound_file(const ::scoped_string & scopedstrName);

      // One matter package over the session, which is opened when empty and left for the
      // caller's next package; refused, nothing opened or written, as the apex update refuses.
      virtual bool update_appmatter(::pointer < ::sockets::http_session > & psession, const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle);
      using ::apex::application::update_appmatter;
      // The package is "<locale>/<style>", or the one of the two that is not empty.
      ::string matter_archive_name(const ::scoped_string & scopedstrRoot, const ::scoped_string & scopedstrRelative, const ::scoped_string & scopedstrLocale, const ::scoped_string & scopedstrStyle) override;
      // The matter session opened unless one is held.
      bool prepare_matter_transfer(const ::scoped_string & scopedstrAddress) override;
      // At most MATTER_SESSION_ATTEMPTS tries 200 ms apart, none once the task is asked to
      // finish; false, with a trace, when no session opened.
      virtual bool open_matter_session(::pointer < ::sockets::http_session > & psession, const ::scoped_string & scopedstrAddress);
      static constexpr int MATTER_SESSION_ATTEMPTS = 10;
      // The matter file's text read without the session identifier; the text is also the answer.
      virtual ::string & matter_text_without_session(::string & strText, const ::scoped_string & scopedstrFolder, const ::scoped_string & scopedstrName);

      // The apex layer's items and aqua's, then the aura system, session, user and component.
      void register_factory_items() override;
      void process_init() override;
      void init1() override;
      // The aqua step (signal 3 and the audio set-up), then signal 3 once more.
      void init2() override;
      // The apex start, then the 3D graphics choice and the swap-chain switch from the
      // configuration, and the application as a handler of the system's forwarded topics.
      void init_application() override;
      // The 3D back-end and the swap-chain switch from the configuration texts.
      virtual void choose_graphics3d();
      ::string graphics3d_name();
      // The assets and the shaders folders of the matter scheme.
      ::file::path assets_folder();
      ::file::path shaders_folder();
      // The drawing back-end the application prefers, asked before the system's own
      // configuration: none without the swap-chain output, else named after the 3D back-end.
      virtual ::string draw2d_implementation_name();
      // The "gpu" component's approach, made once: an existing "gpu" factory as it is, else the
      // one named after the drawing preference; a missing library or entry throws.
      virtual void create_gpu_approach();
      ::gpu::approach * gpu_approach();
      ::gpu::approach * gpu_approach_if_created();
      // The "gpu" implementation for a drawing preference: "vkvg" is "vulkan", "direct2d_X" is X.
      static ::string gpu_implementation_name(const ::string & strDraw2d);
      // The theme, initialised only when the application follows themes (m_bTheme).
      void create_theme() override;
      // The server through the factory ("No factory for type : '…'" without an item), kept here.
      virtual bool create_shell_open();
      void on_switch_context_theme() override;
      // The theme's watch and the server's registration go with the application, then the
      // apex end and the four term steps, each on its own, then the windows still listed are
      // destroyed.
      void term_application() override;

      // Whether the application's context is a session.
      virtual bool has_session();
      // The apex desktop launch with an empty command line; it answers no text.
      virtual ::string desktop_launch_default();
      // The held theme's text for the two keys; empty without a theme.
      virtual ::string theme_text(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB);
      // A request carrying the second text is made for the application while the main
      // interaction hears of it (user::request_notification); the first text and the third
      // argument are not read. The flag says it was done.
      virtual void request_with_text(bool & bDone, const ::scoped_string & scopedstrFirst, ::particle * pparticleUnused, const ::scoped_string & scopedstrSecond);
      // The session's answer to the application's query, put under the application's name.
      virtual ::string session_query(const ::scoped_string & scopedstrArgument);
      virtual void hold_name_text(const ::scoped_string & scopedstrName);
      virtual ::particle * empty_pointer();
      virtual ::aura::theme * theme_object();
      // An item without a link handles (a, b) itself; otherwise its first state when the
      // comparison of its parts is positive, else its second. True.
      virtual bool update_item_state(::aura::state_item * pitem, long long iA, long long iB);
      // No two parts compare apart at this layer.
      virtual int compare_item_parts(::particle * pparticleFirst, ::particle * pparticleSecond);
      // Each value goes to the main interaction's native window when that takes it
      // (windowing::native_window_values).
      virtual void native_window_value_a(long long iValue);
      virtual void native_window_value_b(long long iValue);
      virtual void native_window_value_c(long long iValue);
      // The application's own handlers first; what they leave unhandled goes to its session.
      void route_message(::message::message * pmessage) override;
      // With nothing queued (count 0) every frame that still is a window is asked to update its
      // commands (867, with 1 and 0); a positive count does nothing.
      virtual void on_idle(int iCount);

      // The image context first, then the aqua application's finalisation.
      long long finalize() override;


   };


} // namespace aura
