#pragma once


#include "veru/file_dialog/file_dialog_filter.h"
#include "veru/function/function.h"
#include "veru/object/particle.h"
#include "veru/string_array/path_array.h"


namespace file
{


   // The platform-neutral request of an open or save dialog: the caller fills the filter,
   // flags, starting path and callback; the back-end stores the choice and sends the result.
   class file_dialog :
      virtual public ::particle
   {
   public:


      ::pointer < ::particle > m_pparticleHeld;
      ::file::file_dialog_filter m_filter;
      ::function < void(::file::file_dialog &) > m_functionCallback;
      ::file::path m_pathStart;
      bool m_bSave = false;
      // Not allowed together with m_bSave.
      bool m_bMultiple = false;
      // Empty when the dialog was cancelled.
      ::file::path_array m_pathaChosen;
      // -1 for none.
      long long m_iChosenFilter = -1;


      file_dialog();
      ~file_dialog() override;


      // The single chosen path, empty when none; raises when several were chosen.
      ::file::path get_file_path();
      // For a save, with an extension of the chosen filter item; the known extensions are the
      // whole filter's.
      ::file::path get_file_path_with_extension();
      // The callback, with a reference to this request held for the call.
      void send_result();
      ::string chosen_default_extension();


   protected:


      const ::file::file_dialog_filter_item * chosen_item() const;


   };


   // The request of a folder picker; the folder is where it starts and receives the choice.
   class folder_dialog :
      virtual public ::particle
   {
   public:


      ::pointer < ::particle > m_pparticleHeld;
      bool m_bFlagA = false;
      // Called once with the request, or with null when nothing was chosen.
      ::function < void(::file::folder_dialog *) > m_functionCallback;
      ::file::path m_pathFolder;
      bool m_bFlagB = false;


      folder_dialog();
      ~folder_dialog() override;


   };


} // namespace file
