#pragma once


#include "veru/string/string_fwd.h"


// The elementary file operations on a UTF-8 path, calling the operating system directly.
// Attribute words are the Windows ones on every system.
enum enum_file_attribute : unsigned int
{
   e_file_attribute_read_only = 0x1,
   e_file_attribute_directory = 0x10,
   e_file_attribute_normal = 0x80,
   // A symbolic link or junction, reported itself and not what it points at.
   e_file_attribute_reparse_point = 0x400,
   e_file_attribute_invalid = 0xFFFFFFFF,
};


// e_file_attribute_invalid when they cannot be read (the operating-system error stays set).
unsigned int file_attributes(const ::scoped_string & scopedstrPath);

// Raises the operating-system error when the change is refused.
void set_file_attributes(const ::scoped_string & scopedstrPath, unsigned int uAttributes);

void delete_file(const ::scoped_string & scopedstrPath);

// Creates an empty file that no one else can have created at the same time (exclusive
// creation, owner-only access where the system has modes); false when the name is taken,
// other failures raise.
bool create_new_file(const ::scoped_string & scopedstrPath);

// As create_new_file, and on Windows the file's access list holds only the current user and
// the system.
bool create_new_private_file(const ::scoped_string & scopedstrPath);

// Renames the source over the target, replacing it in one step (same file system).
void replace_file(const ::scoped_string & scopedstrTarget, const ::scoped_string & scopedstrSource);

// No for a folder and for a missing file or folder on the way; other errors are raised.
bool is_existing_file(const ::scoped_string & scopedstrPath);

// One folder whose parent exists; an existing one counts as made. Raises "Failed to create
// directory (2) "<path>"" with the operating-system error.
void create_single_folder(const ::scoped_string & scopedstrPath);

// Removes an empty folder; raises the general failure.
void remove_folder(const ::scoped_string & scopedstrPath);

// A symbolic link or other reparse point: removed as itself, never entered or followed.
bool is_link_entry(const ::scoped_string & scopedstrPath);
