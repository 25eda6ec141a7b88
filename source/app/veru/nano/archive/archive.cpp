#include "veru/nano/nano_service.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/function/function.h"
#include "veru/memory/block.h"
#include "veru/platform/system.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>


namespace nano
{


   namespace archive
   {


      namespace
      {


         const long long TAR_BLOCK = 512;


         enum enum_tar_entry
         {

            e_tar_entry_file,
            e_tar_entry_folder,
            e_tar_entry_hard_link,
            e_tar_entry_symbolic_link,

         };


         struct tar_entry
         {

            enum_tar_entry m_eentry = e_tar_entry_file;
            // Folders below the target, "/"-separated, without "." components.
            std::string m_strName;
            // For links: the named entry, resolved the same way.
            std::string m_strLinkTarget;
            long long m_iDataOffset = 0;
            long long m_iSize = 0;

         };


         [[noreturn]] void refuse_tar(const std::string & strName, const char * pszWhy)
         {

            throw ::exception(::error_failed, ::string("untar: refused entry \"") + strName.c_str() + "\": " + pszWhy);

         }


         std::string tar_field(const unsigned char * p, int iLength)
         {

            int i = 0;

            while (i < iLength && p[i] != 0)
            {

               i++;

            }

            return std::string((const char *) p, (size_t) i);

         }


         // Octal digits, or base 256 when the first byte has its high bit set.
         long long tar_number(const unsigned char * p, int iLength)
         {

            if (p[0] & 0x80)
            {

               long long i = p[0] & 0x3f;

               for (int iByte = 1; iByte < iLength; iByte++)
               {

                  if (i > (0x7fffffffffffffffLL >> 8))
                  {

                     throw ::exception(::error_failed, "untar: entry size out of range");

                  }

                  i = (i << 8) | p[iByte];

               }

               return i;

            }

            long long i = 0;

            for (int iByte = 0; iByte < iLength && p[iByte] != 0 && p[iByte] != ' '; iByte++)
            {

               if (p[iByte] < '0' || p[iByte] > '7' || i > (0x7fffffffffffffffLL >> 3))
               {

                  throw ::exception(::error_failed, "untar: bad number in a header");

               }

               i = (i << 3) | (p[iByte] - '0');

            }

            return i;

         }


         bool is_zero_block(const unsigned char * p)
         {

            for (int i = 0; i < TAR_BLOCK; i++)
            {

               if (p[i] != 0)
               {

                  return false;

               }

            }

            return true;

         }


         bool has_valid_checksum(const unsigned char * p)
         {

            long long iSum = 0;

            for (int i = 0; i < TAR_BLOCK; i++)
            {

               iSum += (i >= 148 && i < 156) ? ' ' : p[i];

            }

            return iSum == tar_number(p + 148, 8);

         }


         // The components between "/" and "\\"; empty and "." ones drop out.
         std::vector < std::string > path_components(const std::string & strPath)
         {

            std::vector < std::string > straComponent;

            std::string strComponent;

            for (size_t i = 0; i <= strPath.size(); i++)
            {

               if (i < strPath.size() && strPath[i] != '/' && strPath[i] != '\\')
               {

                  strComponent += strPath[i];

                  continue;

               }

               if (!strComponent.empty() && strComponent != ".")
               {

                  straComponent.push_back(strComponent);

               }

               strComponent.clear();

            }

            return straComponent;

         }


         bool is_rooted(const std::string & strPath)
         {

            return !strPath.empty() && (strPath[0] == '/' || strPath[0] == '\\');

         }


         bool has_drive_letter(const std::string & strPath)
         {

            return strPath.size() >= 2 && strPath[1] == ':';

         }


         // The name's components below the folder: absolute names, drive letters and ".." are
         // refused.
         std::vector < std::string > checked_components(const std::string & strName, const std::string & strEntry)
         {

            if (strName.empty())
            {

               refuse_tar(strEntry, "empty name");

            }

            if (is_rooted(strName))
            {

               refuse_tar(strEntry, "absolute path");

            }

            if (has_drive_letter(strName))
            {

               refuse_tar(strEntry, "drive letter");

            }

            auto straComponent = path_components(strName);

            for (auto & strComponent : straComponent)
            {

               if (strComponent == "..")
               {

                  refuse_tar(strEntry, "\"..\" component");

               }

            }

            return straComponent;

         }


         std::string joined_components(const std::vector < std::string > & straComponent)
         {

            std::string str;

            for (auto & strComponent : straComponent)
            {

               if (!str.empty())
               {

                  str += '/';

               }

               str += strComponent;

            }

            return str;

         }


         // A symbolic link's target is read from the link's folder; it must stay inside.
         std::string symbolic_link_target(const std::vector < std::string > & straEntry, const std::string & strLink, const std::string & strEntry)
         {

            if (strLink.empty() || is_rooted(strLink) || has_drive_letter(strLink))
            {

               refuse_tar(strEntry, "link pointing outside the folder");

            }

            std::vector < std::string > straTarget(straEntry.begin(), straEntry.end() - 1);

            for (auto & strComponent : path_components(strLink))
            {

               if (strComponent != "..")
               {

                  straTarget.push_back(strComponent);

                  continue;

               }

               if (straTarget.empty())
               {

                  refuse_tar(strEntry, "link pointing outside the folder");

               }

               straTarget.pop_back();

            }

            return joined_components(straTarget);

         }


         // "path" and "linkpath" of a pax extended header ("<length> <key>=<value>\n" records).
         void read_pax_records(const unsigned char * p, long long iSize, std::string & strPath, std::string & strLinkPath)
         {

            long long i = 0;

            while (i < iSize)
            {

               long long iLength = 0;

               long long iDigit = i;

               while (iDigit < iSize && p[iDigit] >= '0' && p[iDigit] <= '9')
               {

                  iLength = iLength * 10 + (p[iDigit] - '0');

                  // A length past what is left of the header is refused before its digits can overflow.
                  if (iLength > iSize - i)
                  {

                     throw ::exception(::error_failed, "untar: bad extended header");

                  }

                  iDigit++;

               }

               if (iLength <= 0 || i + iLength > iSize || iDigit >= iSize || p[iDigit] != ' ' || p[i + iLength - 1] != '\n')
               {

                  throw ::exception(::error_failed, "untar: bad extended header");

               }

               std::string strRecord((const char *) p + iDigit + 1, (size_t) (i + iLength - 1 - iDigit - 1));

               auto iEqual = strRecord.find('=');

               if (iEqual != std::string::npos)
               {

                  auto strKey = strRecord.substr(0, iEqual);

                  if (strKey == "path")
                  {

                     strPath = strRecord.substr(iEqual + 1);

                  }
                  else if (strKey == "linkpath")
                  {

                     strLinkPath = strRecord.substr(iEqual + 1);

                  }

               }

               i += iLength;

            }

         }


         // Every header of the stream, checked; nothing is written yet.
         std::vector < tar_entry > read_tar_entries(const std::vector < unsigned char > & data)
         {

            std::vector < tar_entry > entrya;

            std::string strLongName;

            std::string strLongLink;

            long long iSize = (long long) data.size();

            long long iOffset = 0;

            while (iOffset + TAR_BLOCK <= iSize)
            {

               auto p = data.data() + iOffset;

               if (is_zero_block(p))
               {

                  break;

               }

               if (!has_valid_checksum(p))
               {

                  throw ::exception(::error_failed, "untar: header checksum mismatch (not a tar stream)");

               }

               auto iDataSize = tar_number(p + 124, 12);

               auto iDataOffset = iOffset + TAR_BLOCK;

               if (iDataSize > iSize - iDataOffset)
               {

                  throw ::exception(::error_failed, "untar: the stream ends inside an entry");

               }

               iOffset = iDataOffset + (iDataSize + TAR_BLOCK - 1) / TAR_BLOCK * TAR_BLOCK;

               auto chType = (char) p[156];

               if (chType == 'L' || chType == 'K')
               {

                  (chType == 'L' ? strLongName : strLongLink) = tar_field(data.data() + iDataOffset, (int) (iDataSize < 0x7fffffff ? iDataSize : 0x7fffffff));

                  continue;

               }

               if (chType == 'x')
               {

                  read_pax_records(data.data() + iDataOffset, iDataSize, strLongName, strLongLink);

                  continue;

               }

               auto strName = tar_field(p, 100);

               // The magic with its NUL: an old GNU header's "ustar " keeps times where ustar keeps the prefix.
               if (std::memcmp(p + 257, "ustar", 6) == 0 && p[345] != 0)
               {

                  strName = tar_field(p + 345, 155) + "/" + strName;

               }

               if (!strLongName.empty())
               {

                  strName = strLongName;

               }

               auto strLink = strLongLink.empty() ? tar_field(p + 157, 100) : strLongLink;

               strLongName.clear();

               strLongLink.clear();

               if (chType == 'g')
               {

                  continue;

               }

               auto straComponent = checked_components(strName, strName);

               tar_entry entry;

               entry.m_strName = joined_components(straComponent);

               entry.m_iDataOffset = iDataOffset;

               entry.m_iSize = iDataSize;

               if (chType == '5')
               {

                  entry.m_eentry = e_tar_entry_folder;

               }
               else if (chType == '1')
               {

                  entry.m_eentry = e_tar_entry_hard_link;

                  auto straTarget = checked_components(strLink, strName);

                  if (straTarget.empty())
                  {

                     refuse_tar(strName, "link pointing outside the folder");

                  }

                  entry.m_strLinkTarget = joined_components(straTarget);

               }
               else if (chType == '2')
               {

                  if (straComponent.empty())
                  {

                     refuse_tar(strName, "link without a name");

                  }

                  entry.m_eentry = e_tar_entry_symbolic_link;

                  entry.m_strLinkTarget = symbolic_link_target(straComponent, strLink, strName);

               }
               else if (chType != '0' && chType != 0 && chType != '7')
               {

                  // Devices and pipes have no place in a source tree.
                  continue;

               }

               if (entry.m_strName.empty())
               {

                  continue;

               }

               entrya.push_back(entry);

            }

            return entrya;

         }


         std::vector < unsigned char > whole_stream(::file::file * pfile)
         {

            std::vector < unsigned char > data;

            unsigned char buffer[65536];

            while (true)
            {

               auto iRead = pfile->read(buffer, sizeof(buffer));

               if (iRead <= 0)
               {

                  break;

               }

               data.insert(data.end(), buffer, buffer + iRead);

            }

            return data;

         }


      } // namespace


      void archive::untar(const ::file::path & pathFolder, ::file::file * pfileTar, const ::function < void(const ::scoped_string &) > & functionExtracted)
      {

         auto data = whole_stream(pfileTar);

         auto entrya = read_tar_entries(data);

         auto psystem = ::platform::current_system();

         ::pointer < ::file_system > pfilesystem(psystem ? psystem->file_system() : nullptr);

         if (!pfilesystem)
         {

            pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

         }

         ::pointer < ::directory_system > pdirectorysystem(psystem ? psystem->directory_system() : nullptr);

         if (!pdirectorysystem)
         {

            pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

         }

         pdirectorysystem->create(pathFolder);

         // Where each file's bytes lie, for the links that name it.
         std::map < std::string, const tar_entry * > mapFile;

         for (auto & entry : entrya)
         {

            auto path = pathFolder / ::string(entry.m_strName.c_str(), (long long) entry.m_strName.size());

            if (entry.m_eentry == e_tar_entry_folder)
            {

               pdirectorysystem->create(path);

               continue;

            }

            const tar_entry * pentryData = &entry;

            if (entry.m_eentry != e_tar_entry_file)
            {

               auto iterator = mapFile.find(entry.m_strLinkTarget);

               if (iterator == mapFile.end())
               {

                  // A link to a folder or to a later entry: nothing it could be a copy of.
                  continue;

               }

               pentryData = iterator->second;

            }

            pfilesystem->put_contents(path, ::block(data.data() + pentryData->m_iDataOffset, pentryData->m_iSize));

            mapFile[entry.m_strName] = pentryData;

            if (functionExtracted.is_set())
            {

               functionExtracted(::string(entry.m_strName.c_str(), (long long) entry.m_strName.size()));

            }

         }

      }


   } // namespace archive


} // namespace nano
