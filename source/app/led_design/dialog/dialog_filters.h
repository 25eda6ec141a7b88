#pragma once


#include "veru/file_dialog/file_dialog_filter.h"


namespace file { class file_dialog; class path; }


// The filter lists of the design tool's file dialogs, in the order shown.
::file::file_dialog_filter open_project_filter();
::file::file_dialog_filter save_project_filter();
::file::file_dialog_filter presets_filter();
::file::file_dialog_filter save_image_filter();
::file::file_dialog_filter save_png_filter();
::file::file_dialog_filter save_psd_filter();
::file::file_dialog_filter screen_setup_xml_filter();

// A copy of the picture filter of the picture open dialogs; the filter itself is made once.
void get_image_filter(::file::file_dialog_filter & filter);

// The path the dialog delivers: for a confirmed save, completed with the selected item's
// extension; an "All Files" item, an open dialog or no valid selection keep it as chosen.
::file::path dialog_file_path(::file::file_dialog & dialog);
