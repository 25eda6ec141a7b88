#pragma once


#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array.h"


namespace file
{


   class enumerator;
   class listing_listener;


   // What a listing asks for.
   enum enum_listing_kind : int
   {
      e_listing_kind_none = 0,
      e_listing_kind_files = 1,
      e_listing_kind_folders = 2,
      e_listing_kind_all = 3,
   };


   // The request of a folder enumeration. The two option flags, the option byte,
   // the option value, the third path and the two further arrays belong to the
   // enumerators that read them; the listing only keeps, copies and restores them.
   class LISTING
   {
   public:


      ::file::enumerator * m_penumerator = nullptr;
      bool m_bOptionA = true;
      bool m_bOptionB = true;
      unsigned char m_uchOption = 0;
      int m_iOptionValue = 1;
      ::file::path m_pathFolder;
      ::file::path m_pathCurrentFolder;
      ::file::path m_pathThird;
      int m_iKindFlags = e_listing_kind_all;
      // Folder levels still to descend into; 0 lists the folder alone.
      int m_iDepth = 0;
      ::string_array m_straPattern;
      ::string_array m_straExtraA;
      ::string_array m_straExtraB;
      long long m_iExtraB = 0;
      ::file::listing_listener * m_plistener = nullptr;
      long long m_iReservedA = 0;
      long long m_iReservedB = 0;
      // Remote folders ("http://", "https://") are not to be listed.
      bool m_bNoRemote = false;
      // What the filler reports of the request (1: filled).
      long long m_iStatus = 0;


   };


   // The result and the request of a folder enumeration at once: the paths found
   // are the array's elements, in the order found. Enumerator and listener are
   // not owned.
   class listing :
      public ::file::path_array,
      public ::file::LISTING
   {
   public:


      // Titles parallel to the entries, for lists that show names of their own (the root list).
      ::string_array m_straTitle;


      listing() = default;
      // Takes the found paths, the enumerator and the options; the folders, the
      // kind flags, the arrays and the listener start empty.
      listing(const listing & listing);


      // Takes the found paths, the enumerator, the options, the folders, the kind
      // flags, the depth and the arrays; keeps its own listener.
      listing & operator = (const listing & listing);


      // Keeps an enumerator already set (true). Otherwise stores the given one and
      // answers false for a negative depth; with no kind flag set, both are set.
      virtual bool set_enumerator(::file::enumerator * penumerator);

      // Appends a matching entry (and tells the listener), and descends into a
      // folder through the enumerator while the depth allows.
      void add_enumerated_path(const ::file::path & path);

      // Starts a request: no recursion enumerator, the folder to list, no current folder yet,
      // the depth and the kind flags.
      void set_listing(const ::file::path & pathFolder, int iDepth, unsigned long long eflags);

      // "*.*" and an empty pattern mean "*".
      static ::string normalize_pattern(const ::string & strPattern);


   protected:


      bool matches_patterns(const ::file::path & path) const;
      void append_listed(const ::file::path & path);
      void descend_into(const ::file::path & path);


   };


} // namespace file
