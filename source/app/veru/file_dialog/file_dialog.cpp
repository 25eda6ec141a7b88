#include "veru/file_dialog/file_dialog.h"

#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"


namespace file
{


   file_dialog::file_dialog() = default;


   file_dialog::~file_dialog() = default;


   ::file::path file_dialog::get_file_path()
   {

      if (m_pathaChosen.is_empty())
      {

         return {};

      }

      if (m_pathaChosen.get_count() > 1)
      {

         throw ::exception();

      }

      return m_pathaChosen[0];

   }


   const ::file::file_dialog_filter_item * file_dialog::chosen_item() const
   {

      if (m_iChosenFilter < 0 || m_iChosenFilter >= m_filter.get_count())
      {

         return nullptr;

      }

      return &m_filter[m_iChosenFilter];

   }


   ::file::path file_dialog::get_file_path_with_extension()
   {

      auto path = get_file_path();

      if (!m_bSave || path.is_empty())
      {

         return path;

      }

      auto pitem = chosen_item();

      if (!pitem)
      {

         return path;

      }

      // "*" is no extension: an "All Files" item wants none (else the path would get ".*").
      auto straWanted = pitem->extensions();

      straWanted.erase_all("*");

      if (straWanted.is_empty())
      {

         return path;

      }

      ::file::path::ensure_extension(path, straWanted, m_filter.all_extensions());

      return path;

   }


   void file_dialog::send_result()
   {

      ::pointer < ::file::file_dialog > pdialog(this);

      m_functionCallback(*pdialog);

   }


   ::string file_dialog::chosen_default_extension()
   {

      auto pitem = chosen_item();

      return pitem ? pitem->default_extension() : ::string();

   }


   folder_dialog::folder_dialog() = default;


   folder_dialog::~folder_dialog() = default;


} // namespace file
