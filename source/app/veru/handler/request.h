#pragma once


#include "veru/graphics/output_purpose.h"
#include "veru/object/object.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"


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
   ::string m_strAppId;
   ::payload m_payloadFile;
   ::payload m_payloadArguments;
   bool m_bShow = true;
   bool m_bEmbedded = false;
   bool m_bAutomated = false;
   ::string m_strParameter1;
   ::string m_strParameter2;
   ::string m_strParameter3;
   ::string m_strExecutable;
   ::string m_strApp;
   ::string m_strAppType;
   void * m_pextra = nullptr;
   ::string m_strCommandLine;


   request();
   ~request() override;


   // Both bases let go of what they hold.
   long long finalize() override;


   virtual void parse_command_line(const ::scoped_string & scopedstrCommandLine);
   virtual void on_word(const ::scoped_string & scopedstrWord, bool bSwitch, bool bLast);
   virtual void on_switch_word(const ::scoped_string & scopedstrWord);
   virtual void on_plain_word(const ::scoped_string & scopedstrWord);
   virtual void on_words_done(bool bLast);
   // With the "build" text read from the configuration folder when no option gives it.
   virtual void initialize_command_line(const ::scoped_string & scopedstrCommandLine);
   virtual void initialize_command_line_text(const ::scoped_string & scopedstrCommandLine);
   virtual void initialize_uri(const ::scoped_string & scopedstrUri);
   virtual ::string get_label();
   virtual void set_label(const ::scoped_string & scopedstrLabel);
   virtual void * get_extra();
   virtual bool has_file();
   virtual ::payload get_file();
   virtual void set_file(const ::payload & payload);


   // The common first step of every create-time form.
   void initialize_base(const ::payload & payloadArguments);

   // Present: in the property set with a kind other than new, null or empty.
   bool has_option(const char * pszName);


protected:


   void reset_command();
   // After the options are read: command, "uri", "show_platform", "app", "session_start", "app_type".
   void apply_options();


};
