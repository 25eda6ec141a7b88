#pragma once


#include "veru/message_box/reificator.h"
#include "veru/object/object.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"
#include "veru/file/path.h"
#include "veru/geometry/point_type.h"


class file_context;
class directory_context;
class directory_system;
class file_system;
class path_system;
class message_box;
struct text_record;
namespace file { class link; }
namespace platform { class application; }
namespace text { class translator; }
namespace menu { class menu; class track_popup; }
namespace user { class interaction; }
namespace platform { class appmatter_cache; }
template < typename SIGNATURE >
class function;


namespace platform
{


   // The execution context applications run in: its translator, its file and directory
   // contexts (made through the factory on first request) and its matter locators.
   class context :
      virtual public ::object,
      virtual public ::reificator < ::message_box >
   {
   public:


      // The object that owns this context: for an application, its session.
      ::particle * m_pparticleContextOwner = nullptr;
      ::pointer < ::text::translator > m_ptranslator;
      ::pointer < ::file_context > m_pfilecontext;
      ::pointer < ::directory_context > m_pdirectorycontext;
      // One the owner gives the context, else the system's (made here only without one).
      ::pointer < ::directory_system > m_pdirectorysystem;
      // The context's locale and schema ("_std" is neutral).
      ::string m_strLocale;
      ::string m_strSchema;
      // Folder prefixes, appended under the context's lock, never removed.
      ::string_array m_straMatterLocator;
      // Made on first use over the directory system's folders; released with the services.
      ::pointer < ::platform::appmatter_cache > m_pappmattercache;
      // Where the last mouse message a window of this context routed was (screen pixels).
      ::point_i32 m_pointMouseLast;


      context() = default;
      ~context() override;


      // The owner is the system when none was given; a new translator either way. (The
      // initialization hook, since applications that are threads initialize as threads.)
      void on_initialize(long long iA, long long iB, long long iC) override;

      // The context's own first operation with the three arguments.
      virtual void forward_to_primary(long long iA, long long iB, long long iC);
      // Nothing here; an application registers its base factory items in it.
      virtual void on_context_start(long long iA, long long iB, long long iC);

      // A new translator for the context, in place of any earlier one.
      virtual void create_translator();
      // Translator, then the file and the directory contexts through the process factory
      // ("No factory for type : '…'" traced and thrown without an item).
      virtual void initialize_services();
      // The directory context, the file context and the translator are released.
      virtual void finalize_services();

      ::file_context * get_file_context();
      ::directory_context * get_directory_context();
      ::directory_system * get_directory_system();
      // The system's services.
      ::file_system * get_file_system();
      ::path_system * get_path_system();

      // The node's processors in the process's affinity, at most the range and at least one
      // (one when the calling task may not fork); the tasks start and the call returns.
      virtual void fork_count(long long iEnd, const ::function < void(long long, long long, long long, long long) > & function, long long iStart);
      // How many tasks fork_count starts for the range.
      virtual long long fork_worker_count(long long iEnd, long long iStart);

      virtual ::string get_context_string_1();
      // The popup-menu service: the windowing's, when the system has one.
      virtual bool track_popup(::menu::track_popup * ptrackpopup);
      // The menu of a menu document read through the file context, made for the interaction;
      // empty when the document cannot be read or names no entry.
      virtual ::pointer < ::menu::menu > create_menu(const ::file::path & path, ::user::interaction * pinteraction);
      // An element of the context took the keyboard focus by a press; nothing here.
      virtual void on_element_press_focus(::user::interaction * pinteraction);
      // The context's text for a number; none here.
      virtual ::string number_text(int iNumber);
      virtual ::string get_context_string_2();

      ::platform::appmatter_cache * get_appmatter_cache();
      // A local path for an "appmatter:/" path through the context's cache; others unchanged.
      virtual ::file::path appmatter_cache_path(::file::path path);
      // The node's answers (false without a node).
      virtual bool is_shortcut(const ::file::path & path);
      virtual bool folder_has_shortcut(const ::file::path & path);
      // The link a shortcut file names (null for other paths).
      virtual ::pointer < ::file::link > resolve_shortcut(const ::file::path & path);

      // The pipeline every path goes through once: environment, matter schemes, links; the
      // result carries the processed flag and comes back unchanged when given again.
      virtual ::file::path defer_process_path(::file::path path);
      virtual ::file::path resolve_path(::file::path path);
      virtual ::file::path resolve_path_once(::file::path path);
      // "matter:/", "appmatter:/" and "icon:/" (ASCII case ignored) through the matter
      // resolution; anything else unchanged.
      virtual ::file::path dispatch_matter_path(::file::path path);
      virtual ::file::path installed_appmatter_path(const ::string & str);
      virtual ::file::path installed_folder_path(const ::string & str);
      // "a/b/c" becomes "a/_matter/b/c"; a text holding "/_matter/" or of one piece stays.
      static ::string insert_matter_segment(const ::string & str);
      virtual ::file::path application_matter_folder(::platform::application * papplication);
      virtual void add_matter_locator(const ::string & str);
      virtual void add_application_matter_locator(::platform::application * papplication);
      // The path's own link, else (where the node reports shortcuts among folders) the last
      // folder link with the rest of the path joined to its target.
      virtual ::pointer < ::file::link > get_link(const ::file::path & path);
      // The text after the last "/" of a "text://" id with one, else the atom's text form.
      static void fill_text(::text_record & textrecord);

      // A plain context has no apex part: false, and an empty echo.
      virtual bool is_apex_context();
      virtual ::string echo_text(const ::scoped_string & scopedstr);

      // The built-in interface's user object shows every message box of the context.
      ::pointer < ::reified < ::message_box > > reify(::realizable < ::message_box > * prealizable) override;


   };


} // namespace platform
