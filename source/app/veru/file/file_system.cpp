#include "veru/file/file_system.h"

#include "veru/datetime/datetime.h"
#include "veru/datetime/posix_time.h"
#include "veru/datetime/result.h"
#include "veru/datetime/sleep.h"
#include "veru/exception/file_exception.h"
#include "veru/exception/interface_only.h"
#include "veru/exception/no_memory.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_operation.h"
#include "veru/factory/construct.h"
#include "veru/file/listing.h"
#include "veru/file/memory_map.h"
#include "veru/file/open_flags.h"
#include "veru/file/path_system.h"
#include "veru/operating_system/module_path.h"
#include "veru/file/platform_file.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_kind.h"
#include "veru/string_array/string_array.h"
#include "veru/file/stdio_file.h"
#include "veru/file/stdio_stream.h"
#include "veru/status/status_conversion.h"
#include "veru/string/string.h"
#include "veru/task/time.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <cerrno>
#include <cstring>
#include <new>


namespace
{


   constexpr long long FIND_TEXT_WINDOW = 4096;


   [[noreturn]] void throw_errno_file_exception(const ::file::path & path, int iErrno, const ::scoped_string & scopedstrMessage = {})
   {

      throw ::file::exception(::status_from_errno(iErrno), ::error_code::from_errno(iErrno), path, scopedstrMessage);

   }


   // Owns a plain stream: closed on every way out.
   class plain_stream
   {
   public:

      ::FILE * m_pfile;

      plain_stream(const char * pszPath, const char * pszMode, int iShare) :
         m_pfile(::stdio_stream::open(pszPath, pszMode, iShare))
      {
      }

      ~plain_stream()
      {
         if (m_pfile)
         {
            ::fclose(m_pfile);
         }
      }

      plain_stream(const plain_stream &) = delete;
      plain_stream & operator = (const plain_stream &) = delete;

   };


   ::string text_without_byte_order_mark(const ::memory & memory)
   {

      auto p = (const char *) memory.data();

      auto iSize = memory.size();

      if (iSize >= 3 && ::memcmp(p, "\xEF\xBB\xBF", 3) == 0)
      {

         p += 3;

         iSize -= 3;

      }

      return ::string(p, iSize);

   }


#if defined(_WIN32)


   bool is_name_ci(std::string_view strName, const char * pszName)
   {

      return ::string::equals_ci_c_string(::scoped_string(strName.data(), (long long) strName.size()), pszName);

   }


   // Windows opens the device, not a file, for a last name of CON, PRN, AUX, NUL, COM1-9 or
   // LPT1-9, also with an extension, trailing blanks or a colon ("con.txt", "NUL .", "com1:");
   // CONIN$ and CONOUT$ only as the whole name. The literal long form names files.
   bool names_a_device(std::string_view strPath)
   {

      if (strPath.starts_with("\\\\?\\") || strPath.starts_with("//?/"))
      {

         return false;

      }

      auto iSeparator = strPath.find_last_of("/\\");

      auto strName = iSeparator == std::string_view::npos ? strPath : strPath.substr(iSeparator + 1);

      if (iSeparator == std::string_view::npos && strName.size() >= 2 && strName[1] == ':')
      {

         strName.remove_prefix(2);

      }

      if (is_name_ci(strName, "CONIN$") || is_name_ci(strName, "CONOUT$"))
      {

         return true;

      }

      strName = strName.substr(0, strName.find_first_of(".:"));

      while (!strName.empty() && strName.back() == ' ')
      {

         strName.remove_suffix(1);

      }

      for (const char * pszDevice : { "CON", "PRN", "AUX", "NUL" })
      {

         if (is_name_ci(strName, pszDevice))
         {

            return true;

         }

      }

      return strName.size() == 4 && (is_name_ci(strName.substr(0, 3), "COM") || is_name_ci(strName.substr(0, 3), "LPT"))
         && strName[3] >= '1' && strName[3] <= '9';

   }


#endif


} // namespace


file_system::file_system() = default;


file_system::~file_system() = default;


::file::path file_system::absolute_path(const ::file::path & path)
{

   if (!m_ppathsystem)
   {

      return path;

   }

   return m_ppathsystem->path_in_folder(path, {});

}


bool file_system::exists(const ::file::path & path)
{

   if (path.is_empty())
   {

      throw ::exception(::error_failed);

   }

   auto pathAbsolute = absolute_path(path);

   if (::string::begins_ci(pathAbsolute, ::string("data:")))
   {

      return true;

   }

   return local_file_exists(pathAbsolute);

}


bool file_system::text_exists(const ::scoped_string & scopedstr)
{

   if (scopedstr.is_empty())
   {

      return false;

   }

   return local_file_exists(scopedstr);

}


bool file_system::local_file_exists(const ::scoped_string & scopedstr)
{

#if defined(_WIN32)
   // The attributes of a device read as those of a file.
   if (names_a_device(std::string_view(scopedstr.begin(), (size_t) (scopedstr.end() - scopedstr.begin()))))
   {

      return false;

   }
#endif

   auto uAttributes = ::file_attributes(::file::path(scopedstr));

   return uAttributes != e_file_attribute_invalid && !(uAttributes & e_file_attribute_directory);

}


void file_system::append_wait(const ::file::path & path, const ::block & block, const ::veru::time & timeTimeout)
{

   ::file::path pathFolder(::file_path_folder(path));

   if (m_pdirectorysystem && !pathFolder.is_empty())
   {

      m_pdirectorysystem->create(pathFolder);

      if (!(m_pdirectorysystem->kind(pathFolder) & ::file::e_flag_folder))
      {

         throw ::exception(::error_failed);

      }

   }

   auto timeStart = ::veru::time::now();

   ::FILE * pfile = nullptr;

   while (!(pfile = ::stdio_stream::open(path.c_str(), "ab", ::file::e_stdio_share_deny_none)))
   {

      if (::veru::time::now() - timeStart > timeTimeout)
      {

         throw ::exception(::error_failed);

      }

      ::sleep(::veru::time(0, 500'000'000));

   }

   // Appended data that did not reach the file is lost data: both results are checked.
   bool bWritten = block.size() <= 0 || ::fwrite(block.data(), (size_t) block.size(), 1, pfile) == 1;

   int iErrnoWrite = errno;

   bool bClosed = ::fclose(pfile) == 0;

   int iErrnoClose = errno;

   if (!bWritten)
   {

      throw_errno_file_exception(path, iErrnoWrite, "fwrite");

   }

   if (!bClosed)
   {

      throw_errno_file_exception(path, iErrnoClose, "fclose");

   }

}


void file_system::append(const ::file::path & path, const ::block & block)
{

   append_wait(path, block, {});

}


void file_system::append_whole(const ::file::path & path, const ::block & block)
{

   ::file::path pathFolder(::file_path_folder(path));

   if (m_pdirectorysystem && !pathFolder.is_empty())
   {

      m_pdirectorysystem->create(pathFolder);

   }

   if (::stdio_stream::append_once(path.c_str(), block.data(), (long long) block.size()) != 0)
   {

      throw_errno_file_exception(path, errno, "append");

   }

}


long long file_system::read_fully(::stdio_file * pfile, void * p, long long iSize)
{

   long long iTotal = 0;

   while (iTotal < iSize)
   {

      auto iRead = pfile->read((unsigned char *) p + iTotal, iSize - iTotal);

      if (iRead <= 0)
      {

         break;

      }

      iTotal += iRead;

   }

   return iTotal;

}


long long file_system::read_block(const ::file::path & path, void * p, long long iSize)
{

   ::stdio_file file;

   file.open(absolute_path(path), "r", ::file::e_stdio_share_deny_none);

   return read_fully(&file, p, iSize);

}


::memory file_system::as_memory(const ::file::path & path, long long iLimit, bool bMissingAllowed)
{

   auto pfile = create_stdio_file(this);

   if (bMissingAllowed)
   {

      pfile->m_eopen |= ::file::e_open_no_exception_if_not_found;

   }

   pfile->open(absolute_path(path), "rb", ::file::e_stdio_share_deny_none);

   if (!pfile->is_opened())
   {

      return {};

   }

   auto iSize = pfile->get_size();

   if (iLimit >= 0 && iLimit <= iSize)
   {

      iSize = iLimit;

   }

   ::memory memory;

   memory.set_size(iSize);

   memory.set_size(read_fully(pfile, memory.data(), iSize));

   return memory;

}


void file_system::read_memory(::memory & memory, const ::file::path & path, long long iLimit, bool bQuiet)
{

   memory.set_size(0);

   ::stdio_file file;

   try
   {

      file.open(absolute_path(path), "r", ::file::e_stdio_share_deny_none);

   }
   catch (const ::exception & exception)
   {

      if (bQuiet)
      {

         return;

      }

      exception.throw_copy();

   }

   auto iSize = file.get_size();

   if (iSize < 0)
   {

      return;

   }

   if (iLimit >= 0 && iLimit <= iSize)
   {

      iSize = iLimit;

   }

   memory.set_size(iSize);

   memory.set_size(read_fully(&file, memory.data(), iSize));

}


::memory file_system::safe_as_memory(const ::file::path & path, long long, bool)
{

   auto pfile = create_stdio_file(this);

   pfile->m_eopen |= ::file::e_open_no_exception_if_not_found;

   pfile->open(absolute_path(path), "rb", ::file::e_stdio_share_deny_none);

   // A file that did not open has no stream to read: empty, whatever the flag says.
   if (!pfile->is_opened())
   {

      return {};

   }

   return pfile->read_all_memory();

}


::memory file_system::plain_as_memory(const ::file::path & path)
{

   plain_stream stream(path.c_str(), "r", ::file::e_stdio_share_deny_none);

   if (!stream.m_pfile)
   {

      return {};

   }

   // 64-bit positions: files past 2 GiB keep their size.
   if (::stdio_stream::seek(stream.m_pfile, 0, SEEK_END) != 0)
   {

      return {};

   }

   auto iSize = ::stdio_stream::tell(stream.m_pfile);

   if (iSize <= 0 || ::stdio_stream::seek(stream.m_pfile, 0, SEEK_SET) != 0)
   {

      return {};

   }

   ::memory memory;

   memory.set_size(iSize);

   memory.set_size((memsize) ::fread(memory.data(), 1, (size_t) iSize, stream.m_pfile));

   return memory;

}


long long file_system::find_text(const ::file::path & path, const ::block & blockText)
{

   auto iLength = blockText.size();

   if (iLength >= FIND_TEXT_WINDOW)
   {

      return -3;

   }

   plain_stream stream(path.c_str(), "r", ::file::e_stdio_share_deny_none);

   if (!stream.m_pfile)
   {

      return -2;

   }

   // A byte search by counts: NUL bytes in the file are ordinary bytes.
   unsigned char window[FIND_TEXT_WINDOW];

   long long iCarry = 0;

   long long iWindowStart = 0;

   auto pbTextBegin = blockText.data();

   auto pbTextEnd = pbTextBegin + iLength;

   while (true)
   {

      auto iRead = (long long) ::fread(window + iCarry, 1, (size_t) (FIND_TEXT_WINDOW - iCarry), stream.m_pfile);

      if (iRead <= 0)
      {

         return -1;

      }

      auto iValid = iCarry + iRead;

      auto pbFound = std::search(window, window + iValid, pbTextBegin, pbTextEnd);

      if (pbFound != window + iValid || (iLength == 0 && iValid > 0))
      {

         return iWindowStart + (pbFound - window);

      }

      // The last length - 1 bytes may begin an occurrence that the next read completes.
      auto iKeep = std::min(std::max(iLength - 1, 0LL), iValid);

      ::memmove(window, window + iValid - iKeep, (size_t) iKeep);

      iWindowStart += iValid - iKeep;

      iCarry = iKeep;

   }

}


::string file_system::line(const ::file::path & path, long long iIndex)
{

   auto pathAbsolute = absolute_path(path);

   plain_stream stream(pathAbsolute.c_str(), "r", ::file::e_stdio_share_deny_none);

   if (!stream.m_pfile)
   {

      throw_errno_file_exception(pathAbsolute, errno);

   }

   ::string str;

   if (iIndex < 0)
   {

      return str;

   }

   int iPrevious = EOF;

   int iCharacter;

   while ((iCharacter = ::fgetc(stream.m_pfile)) != EOF)
   {

      bool bLineEnd = iCharacter == '\r' || (iCharacter == '\n' && iPrevious != '\r');

      bool bSecondOfPair = iCharacter == '\n' && iPrevious == '\r';

      iPrevious = iCharacter;

      if (bLineEnd)
      {

         if (--iIndex < 0)
         {

            break;

         }

         continue;

      }

      if (!bSecondOfPair && iIndex == 0)
      {

         str += (char) iCharacter;

      }

   }

   return str;

}


::string file_system::first_line(const ::file::path & path)
{

   return line(path, 0);

}


::string file_system::as_string(const ::file::path & path, long long iLimit)
{

   return text_without_byte_order_mark(as_memory(path, iLimit, true));

}


::string file_system::safe_as_string(const ::file::path & path)
{

   return text_without_byte_order_mark(safe_as_memory(path, -1, true));

}


::string file_system::plain_as_string(const ::file::path & path)
{

   return text_without_byte_order_mark(plain_as_memory(path));

}


::string_array file_system::lines(const ::file::path & path)
{

   ::string_array stra;

   auto pfile = open_file(absolute_path(path), ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_no_exception);

   if (!pfile || !pfile->is_opened())
   {

      return stra;

   }

   ::string strLine;

   while (pfile->read_line(strLine))
   {

      stra.add(strLine);

   }

   return stra;

}


void file_system::set_line(const ::file::path & path, long long iIndex, const ::scoped_string & scopedstrLine)
{

   if (iIndex < 0)
   {

      throw ::exception(::error_failed);

   }

   auto memory = as_memory(path, -1, true);

   auto psz = (const char *) memory.data();

   long long iSize = memory.size();

   long long iRemaining = iIndex;

   long long iStart = iRemaining == 0 ? 0 : -1;

   long long iEnd = iSize;

   for (long long i = 0; i < iSize; i++)
   {

      bool bLineEnd = psz[i] == '\r' || (psz[i] == '\n' && (i == 0 || psz[i - 1] != '\r'));

      if (!bLineEnd)
      {

         continue;

      }

      if (iRemaining == 0)
      {

         iEnd = i;

         break;

      }

      iRemaining--;

      if (iRemaining == 0)
      {

         iStart = (psz[i] == '\r' && i + 1 < iSize && psz[i + 1] == '\n') ? i + 2 : i + 1;

      }

   }

   ::string str;

   if (iStart < 0 || iRemaining > 0)
   {

      str.assign_chars(psz, iSize);

      for (; iRemaining > 0; iRemaining--)
      {

         str += "\n";

      }

      str += scopedstrLine;

   }
   else
   {

      str.assign_chars(psz, iStart);

      str += scopedstrLine;

      str.append(psz + iEnd, iSize - iEnd);

   }

   put_contents(path, ::block(str.c_str(), str.length()));

}


void file_system::read_exact(const ::file::path & path, const ::block & block)
{

   if (read_block(path, block.data(), block.size()) != block.size())
   {

      throw ::exception(::error_failed);

   }

}


bool file_system::copy_if_different(const ::file::path & pathTarget, const ::file::path & pathSource)
{

   if (!exists(pathSource))
   {

      throw ::exception(::error_failed);

   }

   if (exists(pathTarget) && same_contents(pathTarget, pathSource))
   {

      return true;

   }

   copy(pathTarget, pathSource, true);

   return false;

}


bool file_system::text_differs(const ::file::path & pathA, const ::file::path & pathB, ::string * pstrA, ::string * pstrB)
{

   auto strA = safe_as_string(pathA);

   auto strB = safe_as_string(pathB);

   bool bDiffers = !(strA.length() == strB.length() && ::memcmp(strA.c_str(), strB.c_str(), (size_t) strA.length()) == 0);

   if (pstrA)
   {

      *pstrA = strA;

   }

   if (pstrB)
   {

      *pstrB = strB;

   }

   return bDiffers;

}


::pointer < ::file::file > file_system::open_file(const ::payload & payloadFile, unsigned int eopen)
{

   if (payloadFile.get_type() == ::e_payload_object)
   {

      if (auto pfile = dynamic_cast < ::file::file * >(payloadFile.as_particle()))
      {

         return pfile;

      }

   }

   auto pfile = ::create_platform_file(this);

   pfile->open(absolute_path(payloadFile.as_file_path()), eopen);

   return pfile;

}


long long file_system::contents_size(const ::file::path & path)
{

   return as_memory(path, -1, true).size();

}


bool file_system::same_contents(const ::file::path & pathA, const ::file::path & pathB)
{

   auto memoryA = as_memory(pathA, -1, true);

   auto memoryB = as_memory(pathB, -1, true);

   return memoryA.size() == memoryB.size()
      && (memoryA.size() == 0 || ::memcmp(memoryA.data(), memoryB.data(), (size_t) memoryA.size()) == 0);

}


::memory file_system::read_range(const ::file::path & path, long long iOffset, long long iLength)
{

   auto memory = as_memory(path, -1, true);

   long long iSize = memory.size();

   // Clipped to the file: a range before the start or past the end reads what lies inside.
   auto iStart = std::clamp(iOffset, 0LL, iSize);

   if (iLength <= 0)
   {

      return {};

   }

   // Compared before it is added: an offset and a length near the 64-bit ends must not wrap.
   auto iEnd = iOffset >= iSize - iLength ? iSize : std::clamp(iOffset + iLength, iStart, iSize);

   return ::memory(memory.data() + iStart, iEnd - iStart);

}


::memory file_system::read_head(const ::file::path & path, long long iLength)
{

   return read_range(path, 0, iLength);

}


::memory file_system::read_tail(const ::file::path & path, long long iLength)
{

   auto iSize = contents_size(path);

   // A length of nothing (or less) reads nothing: subtracting it could wrap.
   return read_range(path, iLength <= 0 ? iSize : iSize - iLength, iLength);

}


void file_system::put_contents(const ::file::path & path, const ::block & block)
{

   put_contents_replacing(path, block, false);

}


void file_system::put_private_contents(const ::file::path & path, const ::block & block)
{

   put_contents_replacing(path, block, true);

}


// The temporary file's access list goes with it when it is renamed over the target.
void file_system::put_contents_replacing(const ::file::path & path, const ::block & block, bool bPrivate)
{

   auto pathAbsolute = absolute_path(path);

   ::file::path pathFolder(::file_path_folder(pathAbsolute));

   create_folder(pathFolder);

   ::string strTemporary;

   strTemporary.format("%s.%llx.part", pathAbsolute.c_str(), (unsigned long long) ::veru::time::now_in_nanoseconds());

   ::file::path pathTemporary(strTemporary);

   try
   {

      if (bPrivate && !::create_new_private_file(pathTemporary))
      {

         throw ::exception(::error_already_exists, "the temporary file for private contents exists already");

      }

      ::stdio_file file;

      file.open(pathTemporary, "wb", ::file::e_stdio_share_deny_write);

      file.write(block.data(), block.size());

      file.close();

      ::replace_file(pathAbsolute, pathTemporary);

   }
   catch (...)
   {

      if (::file_attributes(pathTemporary) != e_file_attribute_invalid)
      {

         ::delete_file(pathTemporary);

      }

      throw;

   }

}


void file_system::put_block(const ::file::path & path, const ::block & block)
{

   put_contents(path, block);

}


bool file_system::add_line_if_missing(const ::file::path & path, const ::scoped_string & scopedstrLine)
{

   auto str = as_string(path);

   ::string strLine(scopedstrLine);

   const char * psz = str.c_str();

   while (*psz)
   {

      auto iLength = (long long) ::strcspn(psz, "\r\n");

      if (iLength == strLine.length() && ::string::equals_ci_c_string(::string(psz, iLength), strLine.c_str()))
      {

         return false;

      }

      psz += iLength;

      psz += ::strspn(psz, "\r\n") > 0 ? (psz[0] == '\r' && psz[1] == '\n' ? 2 : 1) : 0;

   }

   if (!str.is_empty() && str.c_str()[str.length() - 1] != '\n' && str.c_str()[str.length() - 1] != '\r')
   {

      str += "\n";

   }

   str += strLine;

   str += "\n";

   put_contents(path, ::block(str.c_str(), str.length()));

   return true;

}


long long file_system::erase_occurrences(const ::file::path & path, const ::scoped_string & scopedstrText)
{

   if (scopedstrText.is_empty())
   {

      return 0;

   }

   auto str = as_string(path);

   long long iTotal = 0;

   // Removing one occurrence can join two halves into a new one: repeat until none is left.
   while (auto iCount = str.replace("", scopedstrText))
   {

      iTotal += iCount;

   }

   if (iTotal > 0)
   {

      put_contents(path, ::block(str.c_str(), str.length()));

   }

   return iTotal;

}


void file_system::write_time(const ::file::path & path, long long iSeconds)
{

   auto str = ::format_posix_time("%Y-%m-%d %H:%M:%S", iSeconds, 0) + " UTC";

   put_block(path, ::block(str.c_str(), str.length()));

}


void file_system::write_now(const ::file::path & path)
{

   write_time(path, ::veru::time::now().m_iSecond);

}


long long file_system::read_time(const ::file::path & path)
{

   return time_of_text(as_string(path));

}


long long file_system::safe_read_time(const ::file::path & path)
{

   return time_of_text(safe_as_string(path));

}


long long file_system::time_of_text(const ::string & str)
{

   if (str.is_empty())
   {

      return 0;

   }

   ::datetime::datetime datetime;

   int iAmbiguityIndex = 0;

   int iAmbiguityCount = 0;

   auto strTime = str;

   strTime.replace("", " UTC");

   return datetime.parse(nullptr, strTime, iAmbiguityIndex, iAmbiguityCount, {}).date_seconds();

}


::file::path file_system::unique_file_path(const ::file::path & pathFolder, const ::scoped_string & scopedstrPrefix, const ::scoped_string & scopedstrExtension, const ::block & blockContents)
{

   create_folder(pathFolder);

   ::string strPrefix(scopedstrPrefix);

   ::string strExtension(scopedstrExtension);

   for (unsigned int u = 0; u < UNIQUE_NAME_LIMIT; u++)
   {

      ::string strName;

      strName.format("%s-%08x.%s", strPrefix.c_str(), u, strExtension.c_str());

      auto path = pathFolder / strName;

      // Taken and created in one step: a second caller gets the next name.
      if (::create_new_file(absolute_path(path)))
      {

         put_contents(path, blockContents);

         return path;

      }

   }

   throw ::exception(::error_failed, "unique_file_path: every name is taken");

}


::file::path file_system::temporary_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrExtension)
{

   auto pathTemporary = temporary_folder();

   if (pathTemporary.is_empty())
   {

      throw ::exception(::error_failed);

   }

   ::string strName(scopedstrName);

   ::string strFileName = strName + "." + ::string(scopedstrExtension);

   for (int i = 0; i < 1000; i++)
   {

      ::string strIndex;

      strIndex.format("%d", i);

      auto path = pathTemporary / strName / strIndex / strFileName;

      create_folder(path.folder());

      if (::create_new_file(path))
      {

         return path;

      }

   }

   throw ::exception(::error_failed);

}


void file_system::copy(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite)
{

   auto uAttributes = pathSource.is_empty() ? (unsigned int) e_file_attribute_invalid : ::file_attributes(absolute_path(pathSource));

   if (uAttributes != e_file_attribute_invalid && (uAttributes & e_file_attribute_directory))
   {

      if (exists(pathTarget))
      {

         throw ::exception(::error_failed, "currently not supported");

      }

      copy_folder_tree(absolute_path(pathTarget), absolute_path(pathSource), bOverwrite);

      return;

   }

   auto pathFile = pathTarget;

   auto uTargetAttributes = pathTarget.is_empty() ? (unsigned int) e_file_attribute_invalid : ::file_attributes(absolute_path(pathTarget));

   if (uTargetAttributes != e_file_attribute_invalid && (uTargetAttributes & e_file_attribute_directory))
   {

      pathFile = pathTarget / pathSource.name();

   }

   copy_file(pathFile, pathSource, bOverwrite);

}


void file_system::copy_folder_tree(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite)
{

   create_folder(pathTarget);

   ::file::listing listing;

   listing.m_pathFolder = pathSource;

   auto pdirectorysystem = ::pointer < ::directory_system >(m_pdirectorysystem);

   if (!pdirectorysystem)
   {

      pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   }

   pdirectorysystem->enumerate(listing);

   for (auto & pathEntry : listing)
   {

      auto pathTargetEntry = pathTarget / pathEntry.name();

      // A link could lead the copy out of the tree (or round in a loop).
      if (::is_link_entry(pathEntry))
      {

         trace_information_format("file_system::copy leaves out the link \"%s\"", pathEntry.c_str());

         continue;

      }

      auto uAttributes = ::file_attributes(pathEntry);

      if (uAttributes != e_file_attribute_invalid && (uAttributes & e_file_attribute_directory))
      {

         copy_folder_tree(pathTargetEntry, pathEntry, bOverwrite);

         continue;

      }

      copy_file(pathTargetEntry, pathEntry, bOverwrite);

   }

}


void file_system::copy_file(const ::file::path & pathTarget, const ::file::path & pathSource, bool bOverwrite)
{

   if (!bOverwrite && exists(pathTarget))
   {

      return;

   }

   // Opening the target would empty the source itself.
   if (is_same_file(pathTarget, pathSource))
   {

      return;

   }

   copy_by_streams(pathTarget, pathSource, 134217728);

}


void file_system::copy_by_streams(const ::file::path & pathTarget, const ::file::path & pathSource, long long iBufferSize)
{

   ::stdio_file fileSource;

   fileSource.open(absolute_path(pathSource), "rb", ::file::e_stdio_share_deny_none);

   auto pathTargetAbsolute = absolute_path(pathTarget);

   ::file::path pathFolder(::file_path_folder(pathTargetAbsolute));

   create_folder(pathFolder);

   ::stdio_file fileTarget;

   fileTarget.open(pathTargetAbsolute, "wb", ::file::e_stdio_share_deny_write);

   auto iSize = fileSource.get_size();

   ::memory memory;

   memory.set_size(std::max(1LL, std::min(iBufferSize, iSize)));

   while (auto iRead = fileSource.read(memory.data(), memory.size()))
   {

      fileTarget.write(memory.data(), iRead);

   }

   fileTarget.close();

}


bool file_system::copy_by_memory_map(const ::file::path & pathTarget, const ::file::path & pathSource)
{

   ::pointer < ::file::memory_map > pmemorymapSource;

   ::factory::__øconstruct(this, factory_map(), pmemorymapSource);

   ::pointer < ::file::memory_map > pmemorymapTarget;

   ::factory::__øconstruct(this, factory_map(), pmemorymapTarget);

   if (!pmemorymapSource->open_path(pathSource, true, false, false, -1))
   {

      return false;

   }

   auto iSize = pmemorymapSource->m_size;

   if (!pmemorymapTarget->open_path(pathTarget, true, true, true, iSize))
   {

      pmemorymapSource->close();

      return false;

   }

   bool bCopied = true;

   try
   {

      ::memcpy(pmemorymapTarget->get_data(), pmemorymapSource->get_data(), (size_t) iSize);

   }
   catch (...)
   {

      bCopied = false;

   }

   pmemorymapTarget->close();

   pmemorymapSource->close();

   return bCopied;

}


void file_system::move(const ::file::path & pathTarget, const ::file::path & pathSource)
{

   if (is_same_file(pathTarget, pathSource))
   {

      return;

   }

   try
   {

      ::replace_file(absolute_path(pathTarget), absolute_path(pathSource));

      return;

   }
   catch (const ::exception &)
   {

      // Another volume: copied, then the source erased.

   }

   copy(pathTarget, pathSource, true);

   erase(pathSource);

}


bool file_system::is_same_file(const ::file::path & pathA, const ::file::path & pathB)
{

   auto pathAbsoluteA = absolute_path(pathA);

   auto pathAbsoluteB = absolute_path(pathB);

   std::error_code errorcode;

   return std::filesystem::equivalent(
      std::filesystem::path(std::u8string_view((const char8_t *) pathAbsoluteA.c_str(), (size_t) pathAbsoluteA.length())),
      std::filesystem::path(std::u8string_view((const char8_t *) pathAbsoluteB.c_str(), (size_t) pathAbsoluteB.length())),
      errorcode);

}


long long file_system::get_size(const ::file::path & path)
{

   ::stdio_file file;

   file.open(absolute_path(path), "rb", ::file::e_stdio_share_deny_none);

   return file.get_size();

}


::veru::time file_system::modification_time(const ::file::path &)
{

   throw ::interface_only();

}


void file_system::set_modification_time(const ::file::path &, const ::veru::time &)
{

   throw ::interface_only();

}


void file_system::initialize(::particle * pparticleOwner)
{

   ::particle::initialize(pparticleOwner);

   m_pathModule = module_path();

}


void file_system::ensure_exists(const ::file::path &)
{

   throw ::interface_only();

}


void file_system::touch(const ::file::path &)
{

   throw ::interface_only();

}


void file_system::clear_read_only(const ::file::path &)
{

   throw ::interface_only();

}


void file_system::set_normal_attributes(const ::file::path &)
{

   throw ::interface_only();

}


void file_system::set_system_start_time(const ::veru::time & time)
{

   m_timeSystemStart = time;

}


::file::path file_system::module_path()
{

   if (m_pathModuleCached.is_empty())
   {

      m_pathModuleCached = ::operating_system::module_file_path(nullptr);

   }

   return m_pathModuleCached;

}


void file_system::create_folder(const ::file::path & pathFolder)
{

   if (pathFolder.is_empty())
   {

      return;

   }

   if (m_pdirectorysystem)
   {

      m_pdirectorysystem->create(pathFolder);

      return;

   }

   ::pointer < ::directory_system >::adopt(new ::directory_system())->create(pathFolder);

}


::file::path file_system::temporary_folder()
{

   return m_pdirectorysystem ? m_pdirectorysystem->temp() : ::file::path();

}


void file_system::erase(const ::file::path & path)
{

   if (path.is_empty())
   {

      throw ::exception(::error_failed);

   }

   erase_file(absolute_path(path));

}


void file_system::erase_if_exists(const ::file::path & path)
{

   if (!exists(path))
   {

      return;

   }

   try
   {

      erase(path);

   }
   catch (const ::exception &)
   {

      // Removed by someone else between the test and the erasure: what was asked holds.
      if (exists(path))
      {

         throw;

      }

   }

}


bool file_system::try_erase(const ::file::path & path)
{

   try
   {

      erase_if_exists(path);

      return true;

   }
   catch (...)
   {

      return false;

   }

}


void file_system::erase_file(const ::file::path & path)
{

   ::delete_file(absolute_path(path));

}


::pointer < ::stdio_file > file_system::create_stdio_file(::particle * pparticleContext)
{

   auto pfile = new (::std::nothrow) ::stdio_file();

   if (!pfile)
   {

      throw ::no_memory();

   }

   return ::pointer < ::stdio_file >::initialize_new(pparticleContext, pfile);

}


::pointer < ::stdio_file > file_system::open_stdio_file(const ::file::path & path, const ::scoped_string & scopedstrMode)
{

   auto pfile = create_stdio_file(this);

   pfile->m_eopen |= ::file::e_open_no_exception;

   pfile->open(absolute_path(path), scopedstrMode, ::file::e_stdio_share_deny_write);

   return pfile;

}
