/*
 * Holds the main window's menus, menu items, tool-bar buttons and access rights as fixed tables.
 * Each accessor builds its list once, as a function-local static, and returns a reference to it.
 * The tables are joined only by string: a command's menu path must equal a path in Menus, and each
 * CommandRight id must be a command id or a menu id. RightFor picks one level's column from a
 * CommandRight, and UsableWithoutLogin names the ids left usable while nobody is logged in.
 */
#include "app/Commands.h"

namespace kestro {

namespace {
// These captions are shared so that menu paths in Menus and MenuCommands match by text. "&" marks
// the mnemonic and is part of the string being matched.
const QString kUsuario = QStringLiteral("&Usuário");
const QString kCliente = QStringLiteral("&Cliente");
const QString kCheque = QStringLiteral("C&heque");
const QString kBanco = QStringLiteral("&Banco");
const QString kRelatorios = QStringLiteral("&Relatórios");
const QString kOpcoes = QStringLiteral("&Opções");
const QString kSobre = QStringLiteral("Sobr&e");
const QString kSair = QStringLiteral("&Sair");
const QString kCadastrosBase = QStringLiteral("Cadastros Base");
}  // namespace

const QList<MenuDefinition>& Menus()
{
    // Entries are in menu-bar order, and a submenu's path starts with its parent's caption. The
    // "Cliente" and "Cheque" submenus are plain literals, so they must be spelled the same in the
    // report commands below.
    static const QList<MenuDefinition> menus = {
        {"mnu_usuario", {kUsuario}},
        {"mnu_cliente", {kCliente}},
        {"mnu_cheque", {kCheque}},
        {"mnu_banco", {kBanco}},
        {"mnu_relatorios", {kRelatorios}},
        {"mnu_rel_cliente", {kRelatorios, "Cliente"}},
        {"mnu_rel_cheque", {kRelatorios, "Cheque"}},
        {"mnu_opcoes", {kOpcoes}},
        {"mnu_cadastros_base", {kOpcoes, kCadastrosBase}},
        {"mnu_sobre", {kSobre}},
        {"mnu_sair", {kSair}},
    };
    return menus;
}

const QList<Command>& MenuCommands()
{
    using M = OpenMode;
    // Fields are id, menu path, caption, window class, open mode and argument. Entries with no
    // window are either Special, handled by the main window, or Nothing. The situation window gets
    // "SITUAÇÃO" as its argument, which tells it what to open for.
    static const QList<Command> commands = {
        {"mi_usr_cadastrar", {kUsuario}, "Cadastrar", "TFrmUsrCad", M::Child, {}},
        {"mi_usr_alterar", {kUsuario}, "Alterar", "TFrmUsrAlt", M::Child, {}},
        {"mi_usr_consultar", {kUsuario}, "Consultar", "TFrmUsrCons", M::Child, {}},

        {"mi_cli_cadastrar", {kCliente}, "Cadastrar", "TFrmCliCad", M::Child, {}},
        {"mi_cli_alterar", {kCliente}, "Alterar", "TFrmCliAlt", M::Child, {}},
        {"mi_cli_excluir", {kCliente}, "Excluir", "TFrmCliExc", M::Child, {}},
        {"mi_cli_consultar", {kCliente}, "Consultar", "TFrmCliBus", M::Child, {}},
        {"mi_cli_bloquear", {kCliente}, "Bloquear", "TFrmCliBloq", M::Modal, {}},
        {"mi_cli_liberar", {kCliente}, "Liberar", "TFrmCliDbloq", M::Modal, {}},

        {"mi_chq_incluir", {kCheque}, "Incluir", "TFrmChqInc", M::Child, {}},
        {"mi_chq_alterar", {kCheque}, "Alterar Cheque", "TFrmChqAlteracao", M::Child, {}},
        {"mi_chq_propriedades", {kCheque}, "Alterar Propriedades", "TFrmChqneg", M::Child, {}},
        {"mi_chq_excluir", {kCheque}, "Excluir Cheque", "TFrmChqExc", M::Child, {}},
        {"mi_chq_consultar", {kCheque}, "Consultar Cheques", "TFrmChqBus", M::Child, {}},
        {"mi_chq_cons_prop", {kCheque}, "Consultar Propriedades", "TFrmChqPropCons", M::Child, {}},
        {"mi_chq_antigo", {kCheque}, "Incluir Cheque (Antigo)", "TFrmChqIncANTIGO", M::Child, {}},
        {"mi_chq_lote", {kCheque}, "Incluir Cheque (Em Lote)", "TFrmChqIncAtualizacao", M::Child, {}},

        {"mi_bco_incluir", {kBanco}, "Incluir", "TFrmBcoCad1", M::Modal, {}},
        {"mi_bco_alterar", {kBanco}, "Alterar", "TFrmBcoAlt", M::Modal, {}},
        {"mi_bco_consultar", {kBanco}, "Consultar", "TFrmBcoCons", M::Modal, {}},

        {"mi_rel_cli_geral", {kRelatorios, "Cliente"}, "Geral / Situação", "TFrmCliRel", M::Child, {}},
        {"mi_rel_chq_datas", {kRelatorios, "Cheque"}, "Datas  / Usuário", "TFrmChqDt", M::Child, {}},
        {"mi_rel_chq_geral", {kRelatorios, "Cheque"}, "Geral", "TFrmChqLoc", M::Child, {}},
        {"mi_rel_chq_situacao", {kRelatorios, "Cheque"}, "Situação", "TFrmChqSit", M::Child, {}},
        {"mi_rel_chq_incidencia", {kRelatorios, "Cheque"}, "Incidência", "TFrmChqLogRel", M::Child, {}},
        {"mi_rel_placa", {kRelatorios}, "Placa", "TFrmPlaRel", M::Child, {}},
        {"mi_rel_painel", {kRelatorios}, "Painel", "TFrmPainel", M::Child, {}},

        {"mi_backup", {kOpcoes}, "Backup", "TFrm_bkp", M::Special, {}},
        {"mi_aparencia", {kOpcoes}, "Aparência", {}, M::Nothing, {}},
        {"mi_cad_local", {kOpcoes, kCadastrosBase}, "Local", "TFrmLocCad", M::Child, {}},
        {"mi_cad_situacao", {kOpcoes, kCadastrosBase}, "Situação", "TFrmSuporte", M::Modal, "SITUAÇÃO"},
        {"mi_cad_dias", {kOpcoes, kCadastrosBase}, "Manutenção de Baixa de Cheques", "TFrmCadDiasDevol1", M::Modal, {}},
        {"mi_cad_empresa", {kOpcoes}, "Cadastro Empresa", "TFrmCadEmpresa", M::Child, {}},
        {"mi_auditoria", {kOpcoes}, "Auditoria", "TFrmAuditoria", M::Child, {}},
        {"mi_preco_diesel", {kOpcoes}, "Preço do Diesel", "TFrmPrecoDiesel", M::Modal, {}},

        {"mi_descricao", {kSobre}, "Descrição", {}, M::Nothing, {}},
        {"mi_equipe", {kSobre}, "Equipe", {}, M::Nothing, {}},
        {"mi_sobre_kestro", {kSobre}, "Sobre o Kestro", "TFrmSobre", M::Modal, {}},

        {"mi_logout", {kSair}, "Logout", {}, M::Special, {}},
        {"mi_sair", {kSair}, "&Sair", {}, M::Special, {}},
    };
    return commands;
}

const QList<Command>& ToolBarCommands()
{
    using M = OpenMode;
    // Tool-bar buttons have an empty menu path, and their caption is the hint. Several of them
    // open the same window class as a menu item, such as TFrmChqInc and TFrmCliBus.
    static const QList<Command> commands = {
        {"tb_incluir_cheque", {}, "Incluir Cheque", "TFrmChqInc", M::Child, {}},
        {"tb_manutencao_cheques", {}, "Manutenção de Cheques ", "TFrmChqAltSitCaixa", M::Child, {}},
        {"tb_cadastrar_cliente", {}, "Cadastrar Cliente", "TFrmCliCad", M::Child, {}},
        {"tb_incluir_banco", {}, "Incluir Banco", "TFrmBcoCad1", M::Modal, {}},
        {"tb_recebidos_hoje", {}, "Lista Cheques Recebidos Hoje", "TFrmChqRecHj", M::Child, {}},
        {"tb_depositar_hoje", {}, " Lista Cheques a Depositar Hoje", "TFrmChqDep", M::Child, "HOJE"},
        {"tb_visita_bloqueados", {}, "Visita de Clientes Bloqueados ", "TFrmChqLogRel", M::Child, {}},
        {"tb_consulta_placas", {}, "Consulta por Placas", "TFrmChqBusPla", M::Modal, {}},
        {"tb_consulta_cliente", {}, "Consulta de Cliente", "TFrmCliBus", M::Child, {}},
        {"tb_consulta_cheque", {}, "Consulta de Cheque", "TFrmChqBus", M::Child, {}},
        {"tb_consulta_cheque_cliente", {}, "Consulta de Cheque - Cliente", "TFrmChqneg", M::Child, {}},
        {"tb_enviar_mensagem", {}, "Enviar Mensagem", {}, M::Special, {}},
    };
    return commands;
}

const QList<int>& ToolBarSeparatorsAfter()
{
    // These are positions in ToolBarCommands, so adding, removing or reordering a button there
    // shifts where each separator falls.
    static const QList<int> after = {4, 7, 11};
    return after;
}

const QList<CommandRight>& AccessRights()
{
    constexpr Right Y = Right::Enable;
    constexpr Right N = Right::Disable;
    // The columns are manager, user and cashier. A menu id covers the whole menu: mnu_relatorios
    // gives Y, Y, N, so a cashier loses every report. Cheque entry is the reverse: mi_chq_incluir
    // is enabled only for the cashier.
    static const QList<CommandRight> rights = {
        {"mnu_usuario", Y, N, N},
        {"mi_cli_cadastrar", Y, Y, N},
        {"mi_cli_alterar", Y, Y, Y},
        {"mi_cli_excluir", Y, Y, N},
        {"mi_cli_consultar", Y, Y, Y},
        {"mi_cli_bloquear", Y, Y, N},
        {"mi_cli_liberar", Y, N, N},
        {"mi_chq_incluir", N, N, Y},
        {"mi_chq_alterar", Y, Y, N},
        {"mi_chq_propriedades", Y, Y, N},
        {"mi_chq_excluir", Y, N, N},
        {"mi_chq_consultar", Y, Y, Y},
        {"mi_chq_cons_prop", Y, Y, N},
        {"mi_chq_antigo", Y, N, N},
        {"mi_chq_lote", Y, Y, N},
        {"mi_bco_incluir", Y, Y, N},
        {"mi_bco_alterar", Y, Y, N},
        {"mi_bco_consultar", Y, Y, Y},
        {"mnu_relatorios", Y, Y, N},
        {"mnu_cadastros_base", Y, N, N},
        // Who did what at the station is the manager's to read.
        {"mi_auditoria", Y, N, N},
        // The price litres are computed with is the manager's to set.
        {"mi_preco_diesel", Y, N, N},
        {"tb_cadastrar_cliente", Y, Y, N},
        // The deposit desk goes with "Alterar Propriedades": whoever may change
        // a cheque's situation may write off the day's deposits.
        {"tb_depositar_hoje", Y, Y, N},
        {"tb_visita_bloqueados", Y, Y, N},
        // The properties window's own button goes with its menu item.
        {"tb_consulta_cheque_cliente", Y, Y, N},
    };
    return rights;
}

// Every enumerator returns its own column.
Right RightFor(const CommandRight& right, AccessLevel accessLevel)
{
    switch (accessLevel) {
    case AccessLevel::Manager:
        return right.manager;
    case AccessLevel::User:
        return right.user;
    case AccessLevel::Cashier:
        return right.cashier;
    }
    // This is reached only for a value outside the three levels, and then nothing changes.
    return Right::Unchanged;
}

// Only the exit menu and its "Sair" item pass; "mi_logout" and every other id do not.
bool UsableWithoutLogin(const QString& id) { return id == QLatin1String("mnu_sair") || id == QLatin1String("mi_sair"); }

}  // namespace kestro
