#pragma once


#include "veru/graphics/output_purpose.h"
#include "veru/object/object.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"
#include "veru/function/procedure_array.h"
#include "veru/synchronization/happening.h"


enum enum_command : int
{
   e_command_none = 1,
   e_command_application_request = 2,
   e_command_application_started = 3,
   e_command_file_new = 4,
   e_command_file_open = 5,
   e_command_int_point = 7,
   e_command_dde = 8,
   e_command_unregister = 9,
   e_command_current_application = 11,
};


// What an application is asked to do: the command, the files and the options
// read from a command line, an argument vector or a URI.
class request :
   virtual public ::object,
   virtual public ::graphics::output_purpose
{
public:


   static constexpr int e_output_purpose_screen = 0x8000;


   bool m_bHandleAtOnce = false;
   bool m_bQueued = false;
   ::string m_strText;

   bool m_bCreated = false;
   ::string m_strLabel;
   ::enum_command m_ecommand = ::e_command_none;
   // Handled at once on the calling thread instead of queued.
   bool m_bDirect = false;
   ::string m_strAppId;
   ::payload m_payloadFile;
   ::payload m_payloadExtra;
   ::payload m_payloadArguments;
   ::string m_strExtra;
   long long m_iExtra = 0;
   bool m_bExtra1 = false;
   bool m_bExtra2 = false;
   // Set to 1, 0, 0, 1 at creation; the second also when the application starts a session.
   bool m_bCreateOption1 = false;
   bool m_bCreateOption2 = false;
   bool m_bCreateOption3 = false;
   bool m_bCreateOption4 = false;
   ::pointer < ::object > m_pobjectCreator;
   ::pointer < ::object > m_pobjectExtra1;
   ::pointer < ::object > m_pobjectExtra2;
   void * m_pcreation = nullptr;
   ::atom m_atomExtra;
   bool m_bShow = true;
   bool m_bEmbedded = false;
   bool m_bAutomated = false;
   long long m_iExtra2 = 0;
   ::string m_strParameter1;
   ::string m_strParameter2;
   ::string m_strParameter3;
   ::pointer < ::object > m_pobjectExtra3;
   ::string m_strExecutable;
   ::string m_strApp;
   ::string m_strAppType;
   void * m_pextra = nullptr;
   // The request neither signals nor waits on it: its users do.
   ::manual_reset_happening m_happening;
   ::string m_strCommandLine;
   // Only the system's request from the process's own command line sets it: what reaches the
   // program from elsewhere (a second copy's hand-over, a link) never carries trusted options.
   bool m_bFromProcessCommandLine = false;
   ::pointer < ::object > m_pobjectArgument;
   // The element a window made for the request is created in, when the request names one.
   ::pointer < ::particle > m_pparticleParent;
   // Completion procedures, run once when the last nested handling of the request leaves.
   ::procedure_array m_procedurea;
   // Handlings of the request under way, changed atomically.
   int m_iInProgress = 0;


   request();
   ~request() override;


   // Both bases let go of what they hold.
   long long finalize() override;


   virtual void parse_command_line(const ::scoped_string & scopedstrCommandLine);
   virtual void parse_arguments(const ::string_array & straArguments);
   virtual void on_word(const ::scoped_string & scopedstrWord, bool bSwitch, bool bLast);
   virtual void on_switch_word(const ::scoped_string & scopedstrWord);
   virtual void on_plain_word(const ::scoped_string & scopedstrWord);
   virtual void on_words_done(bool bLast);
   // With the "build" text read from the configuration folder when no option gives it.
   virtual void initialize_command_line(const ::scoped_string & scopedstrCommandLine);
   // Keeps the text, then refuses: interface_only.
   virtual void initialize_command_line_other(const ::scoped_string & scopedstrCommandLine);
   virtual void initialize_command_line_text(const ::scoped_string & scopedstrCommandLine);
   virtual void initialize_uri(const ::scoped_string & scopedstrUri);
   // As a command line already split into words; element 0 is the executable.
   virtual void initialize_arguments(const ::string_array & straArguments);
   virtual void initialize_create(::object * pobjectArgument, const ::payload & payloadArguments, ::object * pobjectCreator, void * pcreation, const ::atom & atom);
   virtual void initialize_create(const ::scoped_string & scopedstrAppId, const ::payload & payloadFile, const ::payload & payloadArguments, ::object * pobjectCreator, void * pcreation, const ::atom & atom);
   // Command atoms set the command, texts are read as command lines, other values are skipped.
   virtual void initialize_create(const ::payload_array & payloada);
   virtual ::string get_label();
   virtual void set_label(const ::scoped_string & scopedstrLabel);
   virtual void * get_extra();
   virtual bool has_file();
   virtual ::payload get_file();
   virtual void set_file(const ::payload & payload);


   // The common first step of every create-time form.
   void initialize_base(const ::payload & payloadArguments);

   // The second create option turns on when the request's application starts a session.
   void check_session_start();

   // Present: in the property set with a kind other than new, null or empty.
   bool has_option(const char * pszName);
   // Without a non-empty "build" option: the text of "config\\plugin\\build.txt" in the
   // system's configuration folder, when that file exists.
   virtual void defer_read_build_file();


protected:


   void reset_command();
   // After the options are read: command, "uri", "show_platform", "app", "session_start", "app_type".
   void apply_options();


};
