#ifndef VOMEL_SERVERDIALOG_H
#define VOMEL_SERVERDIALOG_H

#include <fx.h>
#include <new>
#include <FXArray.h>

#include "dialogs/ServerInfo.h"

// Modal editor of the stored server list; also picks the server to join.
class ServerDialog : public FXDialogBox {
  FXDECLARE(ServerDialog)
protected:
  ServerDialog();

  // Working copy; its indices match the rows of list.
  FXArray<ServerInfo> servers;
  FXint indexJoin;

  // The widgets are children of this dialog and are deleted by FOX along with it.
  FXVerticalFrame* contents;
  FXVerticalFrame* listframe;
  FXHorizontalFrame* buttonframe;
  FXHorizontalFrame* serverframe;
  FXGroupBox* detailsbox;
  FXMatrix* detailsmatrix;

  FXList* list;
  FXTextField* hostname;
  FXTextField* port;
  FXTextField* passwd;
  FXTextField* nick;
  FXTextField* realname;
  FXTextField* channels;
  FXCheckButton* autoconnect;
  FXButton* buttonJoin;
  FXButton* buttonAdd;
  FXButton* buttonModify;
  FXButton* buttonDelete;
  FXButton* buttonCancel;
  FXButton* buttonSaveClose;

private:
  // Private, so that a dialog and its widget tree cannot be copied by accident.
  ServerDialog(const ServerDialog&);
  ServerDialog& operator=(const ServerDialog&);

  void setButtons(FXbool enabled);
  FXbool editServer(ServerInfo& entry, FXbool adding);

public:
  enum {
    // Because of these shared numbers, a button sending FXDialogBox::ID_CANCEL or ID_ACCEPT to
    // this dialog would not get the base class behaviour; use ID_CANCELBUTTON and ID_SAVECLOSE.
    ID_JOIN = FXTopWindow::ID_LAST,  // equals FXDialogBox::ID_CANCEL
    ID_LIST,                         // equals FXDialogBox::ID_ACCEPT
    ID_CANCELBUTTON,
    ID_ADD,
    ID_MODIFY,
    ID_DELETE,
    ID_SAVECLOSE,
    ID_LAST
  };

  ServerDialog(FXMainWindow* owner, FXArray<ServerInfo> servers);
  virtual ~ServerDialog();

  long onJoin(FXObject*, FXSelector, void*);
  long onAdd(FXObject*, FXSelector, void*);
  long onModify(FXObject*, FXSelector, void*);
  long onDelete(FXObject*, FXSelector, void*);
  long onCancel(FXObject*, FXSelector, void*);
  long onSaveClose(FXObject*, FXSelector, void*);
  long onList(FXObject*, FXSelector, void*);
  long onListDeselected(FXObject*, FXSelector, void*);
  long onDoubleClick(FXObject*, FXSelector, void*);
  long onKeyPress(FXObject*, FXSelector, void*);

  // Returns a copy, so it stays valid after the dialog is destroyed.
  FXArray<ServerInfo> getServers() const { return servers; }
  FXint getIndexJoin() const { return indexJoin; }

  void updateList();
  void updateDetails();
  FXbool hostnameExist(const FXString& name);
};

#endif
