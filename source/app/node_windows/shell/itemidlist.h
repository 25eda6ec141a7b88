#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace file { class path; }
struct _GUID;
struct _STRRET;


// A virtual-folder scheme ("music://") and the known folder it names.
struct known_folder_scheme
{

   const char * m_pszScheme;
   const ::_GUID * m_pguidKnownFolder;

};


// A shell item-id list that the object owns and frees. A path of a shell item carries one as
// its held object. Paths may begin with a virtual-folder scheme naming a known folder.
class itemidlist :
   virtual public ::particle
{
public:


   void * m_pidl = nullptr;


   itemidlist();
   itemidlist(itemidlist && itemidlist);
   explicit itemidlist(const ::scoped_string & scopedstrPath);
   // Owns the list itself when taking it, else a copy of it.
   itemidlist(void * pidl, bool bTakeOwnership);
   ~itemidlist() override;


   // Takes the list over, freeing the one held before.
   void set(void * pidl);
   void assign_copy(const ::itemidlist & itemidlist);
   // A known folder's list (with the rest of the path below it), else the desktop folder's
   // parse; false (and no list) when neither gives one.
   bool assign_from_path(const ::scoped_string & scopedstrPath);
   // As above, with the shell's result (E_FAIL without the desktop folder).
   long parse_path(const ::scoped_string & scopedstrPath);
   // The scheme's known folder, or a place inside it; a rest that would leave the folder is
   // refused with E_INVALIDARG.
   long parse_known_folder_path(const ::scoped_string & scopedstrPath);
   // The desktop folder's parse of a full path (E_FAIL without the desktop folder).
   long parse_display_name(const wchar_t * pwszPath);

   // 0 for no list and for the empty list.
   int item_count() const;
   // Without the last item; no list when there is none or it is empty.
   ::itemidlist parent_list() const;
   // From after the first n items; no list for a negative n or fewer than n items.
   ::itemidlist suffix_list(int n) const;

   // The text of a shell answer about the item id: wide, at an offset into the item id, or held.
   // A wide text is the caller's to free: it is freed here and the record cleared.
   static ::string strret_to_string(::_STRRET & strret, const void * pitemid);
   // The text at the offset into the item id, never read past the item id's size.
   static ::string offset_text(unsigned int uOffset, const void * pitemid);
   // Frees memory that a shell or COM call handed back, and clears the variable.
   static void co_task_memory_free(void * & p);

   // A bare scheme name gets "://" (a name and ":" gets "//", a name and ":/" gets "/").
   static ::string complete_scheme(const ::scoped_string & scopedstr);
   // The scheme's known folder entry, letter case ignored; null when none.
   static const ::known_folder_scheme * find_known_folder_scheme(const ::scoped_string & scopedstr);


};


// The list the path carries, or null.
::itemidlist * path_itemidlist(const ::file::path & path);
