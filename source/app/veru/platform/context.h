#pragma once


#include "veru/object/object.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array.h"
#include "veru/file/path.h"


class file_context;
class directory_context;
class directory_system;
class file_system;
class path_system;
namespace text { class translator; }
namespace platform { class appmatter_cache; }
template < typename SIGNATURE >
class function;


namespace platform
{


   // The execution context applications run in: its translator, its file and directory
   // contexts (made through the factory on first request) and its matter locators.
   class context :
      virtual public ::object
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


      context() = default;
      ~context() override;


      // The owner is the system when none was given; a new translator either way. (The
      // initialization hook, since applications that are threads initialize as threads.)
      void on_initialize(long long iA, long long iB, long long iC) override;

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
      virtual ::string get_context_string_2();

      ::platform::appmatter_cache * get_appmatter_cache();
      // A local path for an "appmatter:/" path through the context's cache; others unchanged.
      virtual ::file::path appmatter_cache_path(::file::path path);
      // The node's answer (false without a node).
      virtual bool is_shortcut(const ::file::path & path);


   };


} // namespace platform
