#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/payload/payload_fwd.h"
#include "veru/collection/pair_map.h"
#include "veru/shell/shell.h"
#include "veru/string/string.h"


class error_code;
namespace veru { class exclusive; }
namespace platform { class application; }


namespace platform
{


   // Minimal stand-in for the operating-system node: the services the layer already needs of it.
   class node :
      virtual public ::veru::shell
   {
   public:


      // Named single-instance guards, kept until erased, released or the node goes.
      ::pair_map < ::string, ::pointer < ::veru::exclusive > > m_mapexclusive;
      ::int_array m_iaRegisteredIdentifier;


      ~node() override;


      // The operating-system nodes make the guard; this node makes none.
      virtual ::pointer < ::veru::exclusive > create_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB);
      // The stored guard, or a new one (an empty entry is tried again).
      virtual ::pointer < ::veru::exclusive > get_exclusive(long long iA, const ::scoped_string & scopedstrName, long long iB);
      // True when an entry was removed.
      virtual bool erase_exclusive(const ::scoped_string & scopedstrName);
      virtual void release_exclusives();
      // False without a guard; else whether another holder owns the name.
      virtual bool exclusive_fails(long long iA, const ::scoped_string & scopedstrName, long long iB);

      // "-", "/" and "\\" become "_".
      virtual ::string identifier_text(const ::scoped_string & scopedstr);
      virtual ::string identifier_text_2(const ::scoped_string & scopedstr);

      // Appends the values not held yet, in order, then tells on_registered_identifiers.
      virtual void add_registered_identifiers(const ::int_array & ia);
      virtual void on_registered_identifiers();


      // One line per frame of the calling thread, in the format, from the frame at the caller
      // address (null: this operation's caller) after skipping iSkip frames (call_stack_text).
      virtual ::string & get_call_stack(::string & str, const char * pszFormat, int iSkip, void * caller_address, int iFrameLimit);

      // The run time's strerror text for kind 4, else empty.
      virtual ::string error_code_description(const ::error_code & errorcode);

      // The file-name suffix of a component library: ".dll" under Windows, ".so" elsewhere.
      virtual void library_file_suffix(::string & strSuffix);

      // Starts the program through the operating system's shell interface and returns at
      // once. *piShowAndProcessId: the show mode in (1024 gives 10, any other positive value 1,
      // else 0), the new process's id out. Elevated asks the user ("RunAs"): only on an
      // explicit action of the user. Throws exception when the shell refuses.
      virtual void shell_execute(const ::scoped_string & scopedstrProgram, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrDirectory, int * piShowAndProcessId, bool bElevated);

      // Opens the link in a web browser; profile and target are the node's to use or leave.
      // This node opens nothing: the operating-system nodes do.
      virtual void open_internet_link(const ::scoped_string & scopedstrLink, const ::scoped_string & scopedstrProfile, const ::scoped_string & scopedstrTarget);

      // The name of the process's user, UTF-8; empty when the system does not say.
      virtual ::string get_user_name();

      // The local offset from UTC in hours, east positive.
      virtual double get_time_zone_offset();

      // The main operation of the run: without an implementation callback the system thread
      // is branched, then the application's main runs on the calling thread.
      virtual int branch_on_platform_check();
      // The system's own thread; the system's start-up sequence says what it runs.
      virtual void branch_system_task();
      // The node's context (its application) runs its main; its result is the run's.
      virtual int run_application_main();

      // 62 frames are captured.
      virtual int call_stack_frame_count();
      virtual int call_stack_capture(void ** ppaddress, int iCount);
      virtual ::string call_stack_symbolize(void * const * ppaddress, int iCount);
      // The calling thread's stack as text; empty when no frame is to be captured.
      virtual ::string call_stack_text();

      // The colour of a system-colour index (the Win32 numbering).
      virtual unsigned int get_system_color(int iIndex);

      // True when the node has already provided the component itself; false in this node.
      virtual bool component_check(const ::scoped_string & scopedstrComponent);

      // The implementation the node chooses for a nano component; empty in this node.
      virtual ::string nano_component_implementation(const ::scoped_string & scopedstrComponent);

      // Opens the file with the shell's "open"; this node opens nothing.
      virtual void shell_open(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrParameters, const ::scoped_string & scopedstrFolder);


   };


   // The node of the process's system object; null while there is no system.
   ::platform::node * system_node();

   // Stand-in for the system's construction publishing its node.
   void set_system_node(::platform::node * pnode);


} // namespace platform
