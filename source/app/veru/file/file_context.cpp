#include "veru/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/file/file.h"
#include "veru/file/open_flags.h"
#include "veru/file/path_system.h"
#include "veru/file/folder.h"
#include "veru/file/platform_file.h"
#include "veru/platform/application.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_kind.h"
#include "veru/string/text_functions.h"

#include <cctype>
#include <cstring>
#include <new>


namespace
{


   constexpr long long READER_BUFFER_LIMIT = 0x800000;


   bool is_network_path(const ::file::path & path)
   {

      return ::string::begins_ci(path, ::scoped_string("https://")) || ::string::begins_ci(path, ::scoped_string("http://"));

   }


   bool begins(const ::string & str, const char * pszPrefix)
   {

      return ::strncmp(str.c_str(), pszPrefix, ::strlen(pszPrefix)) == 0;

   }


   // The letters, digits, "-", "." and "_" before ":/"; a lone drive letter is no scheme.
   ::string scheme_of(const ::string & str)
   {

      auto psz = str.c_str();

      auto p = psz;

      while (::isalnum((unsigned char) *p) || *p == '-' || *p == '.' || *p == '_')
      {

         p++;

      }

      if (p - psz < 2 || p[0] != ':' || p[1] != '/')
      {

         return {};

      }

      return ::string(psz, p - psz);

   }


   ::file::file * file_held_by(const ::payload & payload)
   {

      if (payload.get_type() != ::e_payload_object)
      {

         return nullptr;

      }

      return dynamic_cast < ::file::file * >(payload.as_particle());

   }


   ::string context_trimmed(::string str)
   {

      str.trim();

      return str;

   }


} // namespace


file_context::file_context()
{

   ::new_critical_section(&m_pcriticalsectionResource);

}


file_context::~file_context()
{

   delete m_pmemoryResource;

   if (m_pcriticalsectionResource)
   {

      ::delete_critical_section(m_pcriticalsectionResource);

   }

}


::string_array file_context::lines(const ::payload & payloadFile)
{

   auto path = payloadFile.as_file_path();

   if (is_network_path(path))
   {

      return network_lines(path);

   }

   ::string_array stra;

   read_lines(stra, payloadFile, true, true);

   // A final line end closes the last line: it does not start another.
   if (!stra.is_empty() && stra.last().is_empty())
   {

      stra.erase(stra.get_upper_bound());

   }

   return stra;

}


::memory file_context::read_whole_file(const ::file::path & path)
{

   return safe_as_memory(path);

}


::string_array file_context::network_lines(const ::file::path & path)
{

   return {};

}


::pointer < ::file::file > file_context::open_file(const ::payload & payloadFile, unsigned int eopen)
{

   return open_file(payloadFile, eopen, nullptr);

}


::pointer < ::file::file > file_context::open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception)
{

   return open_file_at_depth(payloadFile, eopen, pexception, 0);

}


::pointer < ::file::file > file_context::open_file_at_depth(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception, int iDepth)
{

   auto pfile = get_file(payloadFile, eopen, pexception);

   if (!(eopen & ::file::e_open_follow_locator) || (eopen & ::file::e_open_no_locator_follow))
   {

      return pfile;

   }

   if (!pfile || pfile->m_estatus.as_i64() < 0 || !case_insensitive_ends(payloadFile.as_file_path(), ".uniform_resource_locator"))
   {

      return pfile;

   }

   if (iDepth >= LOCATOR_DEPTH_LIMIT)
   {

      throw ::exception(::error_failed, "Too many uniform_resource_locator files in a row.");

   }

   pfile->translate(0, ::file::seek_begin);

   auto strUrl = context_trimmed(pfile->read_all_text());

   if (!::string::begins_ci(strUrl, ::string("http://")) && !::string::begins_ci(strUrl, ::string("https://")))
   {

      throw ::exception(::error_failed, "Currently can only handle http and https in uniform_resource_locator files.");

   }

   return open_file_at_depth(::payload(::file::path(strUrl)), eopen, pexception, iDepth + 1);

}


::pointer < ::file::file > file_context::failed_placeholder_file(::e_status estatus)
{

   auto pfile = new (::std::nothrow) ::file::file();

   if (!pfile)
   {

      throw ::no_memory();

   }

   auto pfileFailed = ::pointer < ::file::file >::initialize_new(this, pfile);

   pfileFailed->m_estatus = estatus;

   pfileFailed->clear_flag(e_flag_success);

   pfileFailed->set_flag(e_flag_failure);

   return pfileFailed;

}


::pointer < ::file::file > file_context::get_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception)
{

   if (auto pfile = file_held_by(payloadFile))
   {

      return pfile;

   }

   if (payloadFile.get_type() == ::e_payload_property_set)
   {

      if (auto pfile = file_held_by(payloadFile.property("file")))
      {

         return pfile;

      }

   }

   auto path = payloadFile.as_file_path();

   if (path.is_empty() && (eopen & ::file::e_open_fail_if_empty))
   {

      if (eopen & ::file::e_open_no_exception)
      {

         return failed_placeholder_file(::e_status((long long) (int) 0x80000FB1));

      }

      throw ::exception(::error_failed);

   }

   if (::string::begins_ci(path, ::string("data:")))
   {

      return data_get_file(path);

   }

   if (eopen & ::file::e_open_no_cache)
   {

      path.m_eoption |= ::file::e_option_nocache;

   }

   auto pathProcessed = defer_process_path(path);

   if (pathProcessed.is_empty())
   {

      if (eopen & ::file::e_open_no_exception)
      {

         return failed_placeholder_file(::error_file_not_found);

      }

      throw ::file::exception(::error_file_not_found, {}, pathProcessed, "defer_process_path returns empty path");

   }

   auto strScheme = scheme_of(pathProcessed);

   if (!strScheme.is_empty())
   {

      if (auto pfile = protocol_get_file(strScheme, pathProcessed, eopen, pexception))
      {

         return pfile;

      }

   }

   if (archive_member_prefix_length(pathProcessed) >= 0)
   {

      throw (::enum_status) ::failure_status(0x34);

   }

   ::string str(pathProcessed);

   if (begins(str, "file:///") || begins(str, "file:\\\\\\"))
   {

      return open_file(::payload(::file::path(::string(str.c_str() + 8))), eopen, nullptr);

   }

   if (begins(str, "resource://") || begins(str, "resource:\\\\"))
   {

      return resource_get_file(::file::path(::string(str.c_str() + 11)));

   }

   if (::string::begins_ci(str, ::string("zipresource://")))
   {

      return create_resource_file(::string(str.c_str() + 14));

   }

   if (begins(str, "http://") || begins(str, "https://"))
   {

      return http_get_file(pathProcessed, eopen);

   }

   if (::string::begins_ci(str, ::string("file://")))
   {

      return get_local_file(::file::path(::string(str.c_str() + 7)), eopen, nullptr);

   }

   return get_local_file(pathProcessed, eopen, nullptr);

}


::pointer < ::file::file > file_context::get_reader(const ::payload & payloadFile, unsigned int eopen)
{

   if (auto pfile = file_held_by(payloadFile))
   {

      return pfile;

   }

   return open_file(payloadFile, eopen | ::file::e_open_read | ::file::e_open_no_exception, nullptr);

}


::pointer < ::file::file > file_context::get_shared_reader(const ::payload & payloadFile, unsigned int eopen)
{

   return get_reader(payloadFile, eopen | ::file::e_open_share_deny_none);

}


::pointer < ::file::file > file_context::get_writer(const ::payload & payloadFile, unsigned int eopen)
{

   if (auto pfile = file_held_by(payloadFile))
   {

      return pfile;

   }

   return open_file(payloadFile, eopen | ::file::e_open_write | ::file::e_open_create | ::file::e_open_binary | ::file::e_open_defer_create_directory, nullptr);

}


::pointer < ::file::file > file_context::get_local_file(const ::file::path & path, unsigned int eopen, ::pointer < ::file::exception > *)
{

   auto pfile = ::create_platform_file(this);

   pfile->open(path, eopen);

   return pfile;

}


::pointer < ::file::file > file_context::open_local_file(::file::path path, unsigned int eopen)
{

   return get_local_file(path, eopen, nullptr);

}


::pointer < ::file::file > file_context::protocol_get_file(const ::scoped_string &, const ::file::path &, unsigned int, ::pointer < ::file::exception > *)
{

   return {};

}


::pointer < ::file::file > file_context::resource_get_file(const ::file::path &)
{

   throw ::interface_only();

}


::file::path file_context::defer_process_path(const ::file::path & path)
{

   if (!m_pcontext)
   {

      return path;

   }

   return m_pcontext->defer_process_path(path);

}


::string file_context::as_string(const ::payload & payloadFile)
{

   return as_memory(payloadFile).get_string();

}


::memory file_context::as_memory(const ::payload & payloadFile)
{

   ::memory memory;

   read_memory(payloadFile, memory);

   return memory;

}


void file_context::read_memory(const ::payload & payloadFile, ::memory & memory)
{

   auto pfile = open_file(payloadFile, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary);

   // No file to read is a failure, never an empty success.
   if (!pfile || pfile->m_estatus.as_i64() < 0)
   {

      throw ::exception(::error_failed);

   }

   memory = pfile->read_all_memory();

}


namespace
{


   // The file of a block read, or null where the read answers -1; an open that throws goes on
   // as a general exception unless told not to.
   ::pointer < ::file::file > open_block_file(::file_context * pfilecontext, const ::payload & payloadFile, bool bNoException)
   {

      ::pointer < ::file::file > pfile;

      try
      {

         pfile = pfilecontext->open_file(payloadFile, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary | (bNoException ? (unsigned int) ::file::e_open_no_exception : 0u));

      }
      catch (const ::exception & exception)
      {

         if (bNoException)
         {

            return {};

         }

         throw ::exception(exception);

      }

      if (!pfile || pfile->m_estatus.as_i64() < 0)
      {

         return {};

      }

      return pfile;

   }


   // How many of iCount bytes from iStart (not negative) the file holds.
   long long block_length(::file::file * pfile, long long iStart, long long iCount)
   {

      auto iAvailable = pfile->get_size() - iStart;

      return iCount < iAvailable ? iCount : iAvailable;

   }


} // namespace


long long file_context::read_block(const ::payload & payloadFile, void * p, long long iStart, long long iCount, bool bNoException)
{

   // Nothing lies before a file's start: such a read would give the first bytes instead.
   if (iStart < 0)
   {

      return -1;

   }

   auto pfile = open_block_file(this, payloadFile, bNoException);

   if (!pfile)
   {

      return -1;

   }

   auto iRead = block_length(pfile, iStart, iCount);

   if (iRead <= 0)
   {

      return 0;

   }

   if (iStart > 0)
   {

      pfile->translate(iStart, ::file::seek_begin);

   }

   return pfile->read(p, iRead);

}


// The memory takes only what the file holds: a size far past the file's end is no failure.
::memory file_context::beginning_as_memory(const ::payload & payloadFile, long long iSize, bool bNoException)
{

   ::memory memory;

   auto pfile = open_block_file(this, payloadFile, bNoException);

   if (!pfile)
   {

      return memory;

   }

   auto iRead = block_length(pfile, 0, iSize);

   if (iRead <= 0)
   {

      return memory;

   }

   memory.set_size(iRead);

   iRead = pfile->read(memory.data(), iRead);

   memory.set_size(iRead > 0 ? iRead : 0);

   return memory;

}


void file_context::read_lines(::string_array & stra, const ::payload & payloadFile, bool bKeepEmpty, bool bNoException)
{

   ::pointer < ::file::file > pfile;

   try
   {

      pfile = open_file(payloadFile, ::file::e_open_fail_if_empty | ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary | (bNoException ? (unsigned int) ::file::e_open_no_exception : 0u));

   }
   catch (const ::exception & exception)
   {

      if (bNoException)
      {

         return;

      }

      throw ::exception(exception);

   }

   if (!pfile || pfile->m_estatus.as_i64() < 0)
   {

      if (bNoException)
      {

         return;

      }

      throw ::exception(::error_failed);

   }

   ::string_array straLines;

   straLines.add_lines(pfile->read_all_memory().get_string(), true, false);

   for (auto & strLine : straLines)
   {

      if (bKeepEmpty || !strLine.is_empty())
      {

         stra.add(strLine);

      }

   }

}


::payload file_context::as_json(const ::payload & payloadFile)
{

   auto str = context_trimmed(as_string(payloadFile));

   if (str.is_empty())
   {

      return {};

   }

   ::payload payload;

   payload.parse_network_payload(str);

   return payload;

}


::payload file_context::as_network_payload(const ::payload & payloadFile)
{

   auto str = context_trimmed(safe_get_string(payloadFile));

   if (str.is_empty())
   {

      return {};

   }

   ::payload payload;

   try
   {

      payload.parse_network_payload(str);

   }
   catch (const ::exception & exception)
   {

      trace_information_format("%s", exception.m_strMessage.c_str());

      payload.assign_atom_one();

   }
   catch (...)
   {

      trace_information_format("GENERAL Exception parsing network_payload file_context::as_network_payload : \"%s\"", str.c_str());

      payload.assign_atom_one();

   }

   return payload;

}


::memory file_context::_005SignedMemory(const ::file::path & path)
{

   ::string strExtensions(::path_extensions(path));

   if (strExtensions.is_empty())
   {

      const char * pszMessage = "file_context::_005SignedMemory Cannot open file as _005SignedMemory. It doesn't have file extension.";

      trace_warning_format("%s", pszMessage);

      throw ::exception(::error_failed, pszMessage);

   }

   strExtensions.make_lower();

   ::memory memory;

   const unsigned char zeros[5] = {};

   const unsigned char ones[5] = { 1, 1, 1, 1, 1 };

   memory.append(zeros, 5);

   memory.append(ones, 5);

   memory.append(strExtensions.c_str(), strExtensions.length());

   memory.append(ones, 5);

   memory.append(zeros, 5);

   return memory;

}


::memory file_context::as_signed_memory(const ::payload & payloadFile)
{

   auto path = payloadFile.as_file_path();

   auto memory = as_memory(payloadFile);

   auto memorySignature = _005SignedMemory(path);

   if (memory.size() < memorySignature.size() || ::memcmp(memory.data(), memorySignature.data(), (size_t) memorySignature.size()) != 0)
   {

      ::string strMessage;

      strMessage.format("file_context::_005SignedMemory Cannot open file as _005SignedMemory. Start of file doesn't match the _005Signature for all_extensions : %s", ::string(::path_extensions(path)).c_str());

      throw ::exception(::error_failed, strMessage);

   }

   memory.erase(0, memorySignature.size());

   return memory;

}


::string file_context::as_signed_string(const ::payload & payloadFile)
{

   return as_signed_memory(payloadFile).get_string();

}


::pointer < ::file::file > file_context::open_for_writing(const ::payload & payloadFile, unsigned int eopen)
{

   auto pfile = open_file(payloadFile, eopen);

   if (!pfile || !pfile->is_opened())
   {

      throw ::exception(::error_failed);

   }

   return pfile;

}


void file_context::put_text(const ::payload & payloadFile, const ::scoped_string & scopedstr)
{

   auto pfile = open_for_writing(payloadFile, 0x1B022);

   pfile->set_size(0);

   pfile->write(scopedstr);

}


void file_context::put_from_reader(const ::payload & payloadFile, ::file::file * preader)
{

   auto pfile = open_for_writing(payloadFile, 0x19022);

   pfile->set_size(0);

   if (!preader)
   {

      return;

   }

   auto iRemaining = preader->get_size() - preader->get_position();

   ::memory memory;

   memory.set_size(iRemaining > READER_BUFFER_LIMIT ? READER_BUFFER_LIMIT : (iRemaining > 0 ? iRemaining : 1));

   while (auto iRead = preader->read(memory.data(), memory.size()))
   {

      pfile->write(memory.data(), iRead);

   }

}


void file_context::put_signed_text(const ::payload & payloadFile, const ::scoped_string & scopedstr)
{

   auto memorySignature = _005SignedMemory(payloadFile.as_file_path());

   auto pfile = open_for_writing(payloadFile, 0x1B022);

   pfile->set_size(0);

   pfile->write(memorySignature.data(), memorySignature.size());

   pfile->write(scopedstr);

}


void file_context::put_signed_string(const ::payload & payloadFile, const ::string & str)
{

   put_signed_text(payloadFile, str);

}


::string file_context::text_with_crlf_line_ends(const ::scoped_string & scopedstr)
{

   ::string str(scopedstr);

   str.replace("\n", "\r\n");

   str.replace("\n", "\n\r");

   str.replace("\n", "\r");

   str.replace("\r\n", "\n");

   return str;

}


void file_context::put_text_crlf(const ::payload & payloadFile, const ::scoped_string & scopedstr)
{

   if (scopedstr.is_empty())
   {

      put_from_reader(payloadFile, nullptr);

      return;

   }

   put_text(payloadFile, text_with_crlf_line_ends(scopedstr));

}


void file_context::put_text_utf8(const ::payload & payloadFile, const ::string & str)
{

   auto pfile = open_for_writing(payloadFile, 0x19042);

   pfile->write("\xEF\xBB\xBF", 3);

   auto strCrLf = text_with_crlf_line_ends(str);

   pfile->write(strCrLf.c_str(), strCrLf.length());

}


void file_context::append_text(const ::payload & payloadFile, const ::scoped_string & scopedstr)
{

   auto pfile = open_for_writing(payloadFile, 0x1B012);

   pfile->translate(0, ::file::seek_end);

   pfile->write(scopedstr);

}


void file_context::set_status(const ::file::path &, const ::file::file_status &)
{

   throw ::interface_only();

}
