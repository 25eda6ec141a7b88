#pragma once


#include "veru/atom/atom.h"
#include "veru/collection/pointer_array.h"
#include "veru/menu/menu.h"


// The command id of a separator entry (an atom of kind 1).
constexpr long long APPLICATION_MENU_SEPARATOR_ID = 0x4000003E;


// A node of a menu offered outside the windows: a sub-menu, an entry or a separator; the
// array holds the children in display order. Data only: whoever shows it sends the commands.
// A position argument is where the node is inserted; it is advanced past the new node so
// that several nodes can be inserted in a row. Returned nodes are held by their parent.
class application_menu :
   public ::menu::menu,
   public ::pointer_array < ::application_menu >
{
public:


   bool m_bPopup = false;
   ::string m_strName;
   ::atom m_atomCommand;
   ::string m_strExtra1;
   ::string m_strExtra2;
   bool m_bFlag = false;


   application_menu();
   // A sub-menu.
   explicit application_menu(const ::scoped_string & scopedstrName);
   // An entry.
   application_menu(bool bFlag, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   ~application_menu() override;


   virtual ::application_menu * popup_at(long long & iPosition, const ::scoped_string & scopedstrName);
   // The direct child sub-menu of exactly that text, appended when there is none.
   virtual ::application_menu * popup(const ::scoped_string & scopedstrName);
   virtual ::application_menu * entry_at(long long & iPosition, bool bFlag, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   virtual ::application_menu * add_entry(bool bFlag, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   virtual ::application_menu * plain_entry_at(long long & iPosition, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   virtual ::application_menu * flagged_entry_at(long long & iPosition, const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   // The direct child entry with that command gets the texts (flag and place stay); appended
   // when there is none, so building a menu twice leaves one entry per command.
   virtual ::application_menu * entry(const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   virtual ::application_menu * add_flagged_entry(const ::scoped_string & scopedstrName, const ::atom & atomCommand, const ::scoped_string & scopedstrExtra1, const ::scoped_string & scopedstrExtra2);
   virtual ::application_menu * separator_at(long long & iPosition);
   virtual ::application_menu * add_separator();
   // The entries of a menu document: a root element holding "item" elements, each with its
   // command in "id" and its caption as text, appended in order. False when the document
   // does not parse or names no entry.
   virtual bool load_menu_document(const ::string & strDocument);


   bool is_popup() const;
   bool is_entry() const;


private:


   ::application_menu * insert_child(long long & iPosition, ::application_menu * pmenu);

   // Depth first, so that a sub-menu still held elsewhere does not keep its sub-tree alive.
   void tear_down();


};
