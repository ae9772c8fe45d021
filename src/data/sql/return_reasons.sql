-- The return reasons ("alíneas") of the cheque clearing, codes and wording as
-- the Banco Central do Brasil publishes them (motivos de devolução de
-- cheques, Circular nº 3.535/2011 and the rules it amended). New databases
-- get the table with the schema; older ones when the program first opens
-- them. Stations never edit it: an alínea missing here is still accepted
-- once the operator confirms it.
CREATE TABLE MOTIVO_DEVOLUCAO (
    ALINEA     CHAR(2) NOT NULL,
    DESCRICAO  VARCHAR(250) NOT NULL,
    CONSTRAINT PK_MOTIVO_DEVOLUCAO PRIMARY KEY (ALINEA)
);

INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('11', 'Cheque sem fundos - 1ª apresentação');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('12', 'Cheque sem fundos - 2ª apresentação');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('13', 'Conta encerrada');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('14', 'Prática espúria');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('20', 'Cheque sustado ou revogado em virtude de roubo, furto ou extravio de folhas de cheque em branco');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('21', 'Cheque sustado ou revogado');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('22', 'Divergência ou insuficiência de assinatura');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('23', 'Cheques emitidos por entidades e órgãos da administração pública federal direta e indireta, em desacordo com os requisitos constantes do art. 74, § 2º, do Decreto-lei nº 200, de 25 de fevereiro de 1967');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('24', 'Bloqueio judicial ou determinação do Banco Central do Brasil');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('25', 'Cancelamento de talonário pelo participante destinatário');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('26', 'Inoperância temporária de transporte');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('27', 'Feriado municipal não previsto');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('28', 'Cheque sustado ou revogado em virtude de roubo, furto ou extravio');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('29', 'Cheque bloqueado por falta de confirmação do recebimento do talonário pelo correntista');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('30', 'Furto ou roubo de cheque');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('31', 'Erro formal (sem data de emissão, com o mês grafado numericamente, ausência de assinatura ou não registro do valor por extenso)');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('33', 'Divergência de endosso');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('34', 'Cheque apresentado por participante que não o indicado no cruzamento em preto, sem o endosso-mandato');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('35', 'Cheque fraudado, emitido sem prévio controle ou responsabilidade do participante ("cheque universal"), ou com adulteração da praça sacada, ou ainda com rasura no preenchimento');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('37', 'Registro inconsistente');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('38', 'Assinatura digital ausente ou inválida');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('39', 'Imagem fora do padrão');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('40', 'Moeda inválida');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('41', 'Cheque apresentado a participante que não o destinatário');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('42', 'Cheque não compensável na sessão ou sistema de compensação em que apresentado');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('43', 'Cheque, devolvido anteriormente pelos motivos 21, 22, 23, 24, 31 e 34, não passível de reapresentação em virtude de persistir o motivo da devolução');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('44', 'Cheque prescrito');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('45', 'Cheque emitido por entidade obrigada a realizar movimentação e utilização de recursos financeiros do Tesouro Nacional mediante Ordem Bancária');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('48', 'Cheque de valor superior a R$ 100,00 (cem reais), emitido sem a identificação do beneficiário');
INSERT INTO MOTIVO_DEVOLUCAO (ALINEA, DESCRICAO) VALUES ('49', 'Remessa nula, caracterizada pela reapresentação de folha de cheque cancelada no sistema de compensação, ou de cheque objeto de devolução pelos motivos 12, 13, 14, 20, 25, 28, 30, 35, 43, 44 e 45');
