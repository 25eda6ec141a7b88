#include "veru/handler/request.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/platform/system.h"

#include "veru/exception/interface_only.h"
#include "veru/payload/payload_array.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/property/property_set_argument.h"
#include "veru/string_array/string_array.h"

#include <cstring>


namespace
{


   // The atom kind of commands.
   constexpr int e_atom_command = 8;


   bool is_word(const ::scoped_string & scopedstrWord, const char * pszWord)
   {

      ::string strWord(scopedstrWord);

      return ::string::equals_ci_c_string(strWord, pszWord);

   }


   // The path of a URI: from the first "/" after "://" (a lone "/" when none), else the whole text; up to the first "?".
   ::string uri_path(const ::string & strUri)
   {

      const char * pszBegin = strUri.c_str();

      if (auto pszScheme = ::strstr(pszBegin, "://"))
      {

         pszBegin = ::strchr(pszScheme + 3, '/');

         if (!pszBegin)
         {

            return "/";

         }

      }

      auto pszQuestion = ::strchr(pszBegin, '?');

      return ::string(pszBegin, (long long) (pszQuestion ? pszQuestion - pszBegin : (long long) ::strlen(pszBegin)));

   }


} // namespace


request::request() :
   ::graphics::output_purpose(nullptr, e_output_purpose_screen)
{

   set_owner(this);

}


request::~request() = default;


long long request::finalize()
{

   m_pobjectCreator.release();

   m_pobjectExtra1.release();

   m_pobjectExtra2.release();

   m_pobjectExtra3.release();

   m_pobjectArgument.release();

   m_procedurea.set_size(0);

   ::graphics::output_purpose::finalize();

   return ::object::finalize();

}


void request::parse_command_line(const ::scoped_string & scopedstrCommandLine)
{

   reset_command();

   initialize_command_line_text(scopedstrCommandLine);

}


void request::parse_arguments(const ::string_array & straArguments)
{

   reset_command();

   initialize_arguments(straArguments);

}


void request::on_word(const ::scoped_string & scopedstrWord, bool bSwitch, bool bLast)
{

   if (bSwitch)
   {

      on_switch_word(scopedstrWord);

   }
   else
   {

      on_plain_word(scopedstrWord);

   }

   on_words_done(bLast);

}


void request::on_switch_word(const ::scoped_string & scopedstrWord)
{

   if (is_word(scopedstrWord, "int_point"))
   {

      m_ecommand = ::e_command_int_point;

   }
   else if (is_word(scopedstrWord, "Unregister") || is_word(scopedstrWord, "Unregserver"))
   {

      m_ecommand = ::e_command_unregister;

   }
   else if (is_word(scopedstrWord, "dde"))
   {

      m_ecommand = ::e_command_dde;

   }
   else if (is_word(scopedstrWord, "Embedding"))
   {

      m_bEmbedded = true;

      m_bShow = false;

   }
   else if (is_word(scopedstrWord, "Automation"))
   {

      m_bAutomated = true;

      m_bShow = false;

   }

}


void request::on_plain_word(const ::scoped_string & scopedstrWord)
{

   if (m_payloadFile.is_empty())
   {

      m_payloadFile = ::string(scopedstrWord);

      return;

   }

   if (m_ecommand != ::e_command_int_point)
   {

      return;

   }

   for (auto pstr : { &m_strParameter1, &m_strParameter2, &m_strParameter3 })
   {

      if (pstr->is_empty())
      {

         *pstr = scopedstrWord;

         return;

      }

   }

}


void request::on_words_done(bool bLast)
{

   if (!bLast)
   {

      return;

   }

   if (m_ecommand == ::e_command_file_new && !m_payloadFile.is_empty())
   {

      m_ecommand = ::e_command_file_open;

   }

   m_bShow = !m_bEmbedded && !m_bAutomated;

}


void request::initialize_command_line(const ::scoped_string & scopedstrCommandLine)
{

   initialize_command_line_text(scopedstrCommandLine);

   defer_read_build_file();

}


void request::defer_read_build_file()
{

   auto pproperty = properties().find_property("build");

   if (pproperty && !pproperty->as_string().is_empty())
   {

      return;

   }

   auto psystem = ::platform::current_system();

   if (!psystem || !psystem->directory_system() || !psystem->file_system())
   {

      return;

   }

   auto path = psystem->directory_system()->config() / "config\\plugin\\build.txt";

   if (!psystem->file_system()->exists(path))
   {

      return;

   }

   properties().set_property("build", psystem->file_system()->as_string(path));

}


void request::initialize_command_line_text(const ::scoped_string & scopedstrCommandLine)
{

   m_strCommandLine = scopedstrCommandLine;

   properties().parse_command_line(scopedstrCommandLine, m_payloadFile, m_strExecutable);

   apply_options();

}


void request::initialize_command_line_other(const ::scoped_string & scopedstrCommandLine)
{

   m_strCommandLine = scopedstrCommandLine;

   throw ::interface_only();

}


void request::initialize_arguments(const ::string_array & straArguments)
{

   ::string_array stra(straArguments);

   ::collection::index iFirst = 0;

   if (stra.get_count() >= 1)
   {

      m_strExecutable = stra[0];

      iFirst = 1;

   }

   ::pair_boolean_options(properties(), stra);

   for (auto i = iFirst; i < stra.get_count(); i++)
   {

      ::parse_argument(properties(), stra[i], m_payloadFile);

   }

   apply_options();

}


void request::initialize_create(::object * pobjectArgument, const ::payload & payloadArguments, ::object * pobjectCreator, void * pcreation, const ::atom & atom)
{

   m_pcreation = pcreation;

   m_id = atom;

   initialize_base(payloadArguments);

   check_session_start();

   m_pobjectArgument = pobjectArgument;

   m_pobjectCreator = pobjectCreator;

}


void request::initialize_create(const ::scoped_string & scopedstrAppId, const ::payload & payloadFile, const ::payload & payloadArguments, ::object * pobjectCreator, void * pcreation, const ::atom & atom)
{

   m_pcreation = pcreation;

   m_id = atom;

   initialize_base(payloadArguments);

   if (!scopedstrAppId.is_empty())
   {

      m_strAppId = scopedstrAppId;

   }

   check_session_start();

   m_payloadFile = payloadFile;

   m_pobjectCreator = pobjectCreator;

}


void request::initialize_create(const ::payload_array & payloada)
{

   initialize_base({});

   for (auto & payload : payloada)
   {

      if (payload.get_type() == ::e_payload_atom)
      {

         auto atom = payload.as_atom();

         if (atom.m_etype == e_atom_command)
         {

            m_ecommand = (::enum_command) atom.m_iId;

         }

      }
      else if (payload.get_type() == ::e_payload_string)
      {

         parse_command_line(payload.as_string());

      }

   }

   check_session_start();

}


void request::check_session_start()
{

   if (m_pcontext && m_pcontext->is_optional_flag_on(::APPLICATION_FLAGS::e_byte_session_start))
   {

      m_bCreateOption2 = true;

   }

}


void request::initialize_uri(const ::scoped_string & scopedstrUri)
{

   ::string strUri(scopedstrUri);

   properties().parse_url_arguments(strUri);

   m_strApp = uri_path(strUri);

   if (has_option("file"))
   {

      m_payloadFile = *properties().find_property("file");

   }

}


::string request::get_label()
{

   return m_strLabel;

}


void request::set_label(const ::scoped_string & scopedstrLabel)
{

   m_strLabel = scopedstrLabel;

}


void * request::get_extra()
{

   return m_pextra;

}


bool request::has_file()
{

   return !m_payloadFile.is_empty();

}


::payload request::get_file()
{

   if (m_payloadFile.is_empty())
   {

      return {};

   }

   return m_payloadFile;

}


void request::set_file(const ::payload & payload)
{

   m_payloadFile = payload;

}


void request::initialize_base(const ::payload & payloadArguments)
{

   m_bCreated = true;

   m_ecommand = ::e_command_none;

   m_payloadArguments = payloadArguments;

   m_bCreateOption1 = true;

   m_bCreateOption2 = false;

   m_bCreateOption3 = false;

   m_bCreateOption4 = true;

   auto & payloadPurpose = m_payloadArguments.property_at("screen_graphical_output_purpose");

   if (payloadPurpose.is_empty() || payloadPurpose.is_true())
   {

      m_iPurpose |= e_output_purpose_screen;

   }

}


bool request::has_option(const char * pszName)
{

   auto pproperty = properties().find_property(pszName);

   if (!pproperty)
   {

      return false;

   }

   auto etype = pproperty->get_type();

   return etype != ::e_payload_new && etype != ::e_payload_null && etype != ::e_payload_no_rank;

}


void request::reset_command()
{

   m_bShow = true;

   m_bEmbedded = false;

   m_bAutomated = false;

   m_ecommand = ::e_command_none;

   m_pextra = nullptr;

}


void request::apply_options()
{

   if (!m_payloadFile.is_empty())
   {

      m_ecommand = ::e_command_file_open;

   }

   if (has_option("uri"))
   {

      auto strUri = properties().get_string("uri");

      if (m_payloadFile.is_empty())
      {

         m_payloadFile = strUri;

      }
      else
      {

         m_payloadFile = m_payloadFile.as_string() + ";" + strUri;

      }

      if (m_ecommand == ::e_command_file_new)
      {

         m_ecommand = ::e_command_file_open;

      }

   }

   if (m_ecommand == ::e_command_file_open)
   {

      properties().set_property("show_platform", ::payload(1));

   }

   if (has_option("app"))
   {

      m_strApp = properties().get_string("app");

   }

   if (m_strApp == "session" && has_option("session_start"))
   {

      m_strApp = properties().get_string("session_start");

   }

   if (has_option("app_type"))
   {

      m_strAppType = properties().get_string("app_type");

   }

}
