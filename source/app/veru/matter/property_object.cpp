#include "veru/matter/property_object.h"

#include "veru/atom/type_name.h"
#include "veru/exception/exception.h"
#include "veru/exception/no_memory.h"
#include "veru/file/path.h"
#include "veru/matter/settings_access.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <new>
#include <typeinfo>


namespace
{


   constexpr long long status_failure_a = -2147481648LL;
   constexpr long long status_failure_b = -2147481640LL;


   ::settings_access & settings_access_or_throw()
   {

      auto psettingsaccess = ::get_settings_access();

      if (!psettingsaccess)
      {

         throw ::exception(::error_not_initialized, "no settings file access");

      }

      return *psettingsaccess;

   }


   // The text one character after the pointer; empty for null or a one-character text.
   ::string text_after_first_character(const char * psz)
   {

      if (::is_null(psz) || *psz == '\0')
      {

         return {};

      }

      return ::string(psz + 1);

   }


} // namespace


property_object::property_object() = default;


property_object::~property_object()
{

   m_ppropertyset.release();

}


void property_object::safe_touch_time_stamp(long long iA, long long iB, long long iC)
{

   try
   {

      touch_time_stamp(iA, iB, iC);

   }
   catch (...)
   {

   }

}


void property_object::touch_time_stamp(long long, long long, long long)
{

}


bool property_object::is_time_stamp_fresh()
{

   return true;

}


void * property_object::property_query_zero()
{

   return nullptr;

}


void property_object::handle_exception(::exception &)
{

}


unsigned long long property_object::fail_with_status_a()
{

   return fail_with_status(::e_status(status_failure_a));

}


unsigned long long property_object::fail_with_status_b()
{

   return fail_with_status(::e_status(status_failure_b));

}


unsigned long long property_object::fail_with_status(::e_status estatus)
{

   m_estatus = estatus;

   clear_flag(e_flag_success);

   set_flag(e_flag_failure);

   return m_eflag;

}


::string property_object::default_identifier()
{

   return ::identifier_from_class_name(::demangled_type_name(typeid(*this)));

}


::file::path property_object::default_settings_path()
{

   // A join after "://" adds no separator; the later ones add one.
   ::file::path path("duzivuz-ivo://");

   if (settings_per_computer())
   {

      auto psettingsaccess = ::get_settings_access();

      ::string strComputer = psettingsaccess ? psettingsaccess->computer_name() : ::string();

      path /= strComputer.is_empty() ? ::string("localhost") : strComputer;

   }

   path /= default_identifier() + ".ini";

   return path;

}


bool property_object::settings_per_computer()
{

   return false;

}


void property_object::load_settings()
{

   load_properties(::payload(default_settings_path()));

}


void property_object::save_settings()
{

   save_properties(::payload(default_settings_path()));

}


void property_object::load_properties(const ::payload & payloadPath)
{

   ::string strText = settings_access_or_throw().read_text(payloadPath.as_file_path());

   properties().parse_ini(strText);

}


void property_object::save_properties(const ::payload & payloadPath)
{

   ::string strText = properties().to_lines().join("\n");

   settings_access_or_throw().write_text(payloadPath.as_file_path(), strText);

}


void property_object::expand_in_place(::string & str)
{

   str = expand(str);

}


::string property_object::expand(const ::string & str)
{

   if (m_ppropertyset.is_null())
   {

      return str;

   }

   return m_ppropertyset->expand_variables(str);

}


bool property_object::named_flag(long long iA, const char * pszName)
{

   return named_flag_of(iA, text_after_first_character(pszName));

}


::string property_object::named_text(long long iResult, const char * pszName)
{

   return named_text_of(iResult, text_after_first_character(pszName));

}


bool property_object::named_flag_of(long long, const ::string &)
{

   return true;

}


::string property_object::named_text_of(long long, const ::string &)
{

   return {};

}


void property_object::forward_signal(long long iA, long long iB, long long)
{

   signal(iA, iB);

}


void property_object::signal(long long, long long)
{

}


::property_object * property_object::property_parent()
{

   return nullptr;

}


void property_object::finalize_if_flagged()
{

   if (!has_flag(e_flag_finalize_if_flagged))
   {

      return;

   }

   finalize();

}


long long property_object::finalize()
{

   set_flag(e_flag_finalized);

   m_ppropertyset.release();

   return 0;

}


::property_set & property_object::properties()
{

   if (m_ppropertyset.is_set())
   {

      return *m_ppropertyset;

   }

   auto ppropertyset = new (::std::nothrow) ::property_set();

   if (!ppropertyset)
   {

      throw ::no_memory();

   }

   m_ppropertyset = ::pointer < ::property_set >::adopt(ppropertyset);

   ppropertyset->initialize(m_pcontext);

   return *ppropertyset;

}


::string property_object::property_text(const ::atom & atom, const ::string & strDefault) const
{

   if (m_ppropertyset.is_null())
   {

      return strDefault;

   }

   return m_ppropertyset->get_string(atom, strDefault);

}


bool property_object::is_property_true(const ::atom & atom) const
{

   if (m_ppropertyset.is_null())
   {

      return false;

   }

   auto pproperty = m_ppropertyset->find_property(atom);

   return ::is_set(pproperty) && pproperty->is_true();

}


::property & property_object::find_or_add_property(const ::atom & atom)
{

   return properties().get_or_add_property(atom);

}


::string identifier_from_class_name(const ::scoped_string & scopedstrClassName)
{

   ::string strName(scopedstrClassName);

   ::string strIdentifier;

   for (long long i = 0; i < strName.length(); i++)
   {

      if (strName[i] == ':' && i + 1 < strName.length() && strName[i + 1] == ':')
      {

         strIdentifier += "_";

         i++;

         continue;

      }

      strIdentifier += ::string(strName.c_str() + i, 1);

   }

   return strIdentifier;

}
